// The UI Automation provider interfaces the recorder asks an element for,
// by their documented ids: the MinGW-w64 headers declare some of them
// without the ids, so each is written out once here.
#pragma once

#include <windows.h>

// IRawElementProviderSimple, {d6dd68d1-86fd-4332-8666-9abedea2d24c}.
constexpr IID SimpleInterface = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
// IRawElementProviderFragment, {f7063da8-8359-439c-9297-bbc5299a7d87}.
constexpr IID FragmentInterface = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
// IRawElementProviderFragmentRoot, {620ce2a5-ab8f-40a9-86cb-de3c75599b58}.
constexpr IID FragmentRootInterface = {
    0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};
// IToggleProvider, {56d00bd0-c4f4-433c-a836-1a52a57e0892}.
constexpr IID ToggleInterface = {
    0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
