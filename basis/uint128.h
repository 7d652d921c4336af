// An unsigned 128-bit integer from two 64-bit words, with just the
// operations that exact rounding needs. Written out by hand because not
// every compiler has a built-in 128-bit type.
#pragma once

#include <bit>
#include <cstdint>

struct TUInt128 {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    friend constexpr bool operator==(const TUInt128&, const TUInt128&) = default;
};

constexpr bool operator<(const TUInt128& a, const TUInt128& b) {
    return a.High != b.High ? a.High < b.High : a.Low < b.Low;
}

constexpr bool operator>(const TUInt128& a, const TUInt128& b) {
    return b < a;
}

constexpr bool IsZero(const TUInt128& a) {
    return a.High == 0 && a.Low == 0;
}

constexpr TUInt128 operator+(const TUInt128& a, const TUInt128& b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1u : 0u), low};
}

// Only for a >= b.
constexpr TUInt128 operator-(const TUInt128& a, const TUInt128& b) {
    return {a.High - b.High - (a.Low < b.Low ? 1u : 0u), a.Low - b.Low};
}

// Bits shifted out at the top are lost; shift is below 128.
constexpr TUInt128 operator<<(const TUInt128& a, int shift) {
    if (shift == 0) {
        return a;
    }
    if (shift >= 64) {
        return {a.Low << (shift - 64), 0};
    }
    return {(a.High << shift) | (a.Low >> (64 - shift)), a.Low << shift};
}

// shift is below 128.
constexpr TUInt128 operator>>(const TUInt128& a, int shift) {
    if (shift == 0) {
        return a;
    }
    if (shift >= 64) {
        return {0, a.High >> (shift - 64)};
    }
    return {a.High >> shift, (a.Low >> shift) | (a.High << (64 - shift))};
}

// The product must fit in 128 bits.
constexpr TUInt128 operator*(const TUInt128& a, std::uint32_t factor) {
    const std::uint64_t lowProduct = (a.Low & 0xFFFFFFFFu) * factor;
    const std::uint64_t middleProduct = (a.Low >> 32) * factor;
    const TUInt128 middle = TUInt128{0, middleProduct} << 32;
    return TUInt128{a.High * factor, lowProduct} + middle;
}

// The number of bits up to the highest one set; 0 for zero.
constexpr int BitLength(const TUInt128& a) {
    return a.High != 0 ? 128 - std::countl_zero(a.High) : 64 - std::countl_zero(a.Low);
}
