// Walks the program's element tree through the providers' own navigation,
// as a UI Automation client does. Every reference obtained is released here.
#include "window_record.h"

#include "element_record.h"
#include "interface_ids.h"

namespace {

constexpr int TextControlType = 50020;
// A dialog's texts lie a few levels down; the walk stops at this depth and
// after this many elements, whatever the tree holds.
constexpr int DeepestLevel = 6;
constexpr int MostElements = 400;

// Returns a reference the caller must release, or null. A null object is accepted, so callers need
// only check the result. The id must be that of Wanted, since the cast checks nothing.
template <typename Wanted> Wanted* Query(IUnknown* object, const IID& wantedId) {
    Wanted* wanted = nullptr;
    if (object == nullptr ||
        FAILED(object->QueryInterface(wantedId, reinterpret_cast<void**>(&wanted)))) {
        return nullptr;
    }
    return wanted;
}

// A failed call and a missing neighbour both give null, so either one ends the loops that walk
// with it. The caller owns what it gets.
IRawElementProviderFragment* Step(IRawElementProviderFragment* from, NavigateDirection direction) {
    IRawElementProviderFragment* to = nullptr;
    if (FAILED(from->Navigate(direction, &to))) {
        return nullptr;
    }
    return to;
}

std::string FragmentFields(IRawElementProviderFragment* fragment) {
    IRawElementProviderSimple* simple = Query<IRawElementProviderSimple>(fragment, SimpleInterface);
    const std::string fields = simple != nullptr ? ElementFields(simple) : std::string();
    if (simple != nullptr) {
        simple->Release();
    }
    return fields;
}

// A field's value in a record of ElementFields.
std::string Field(const std::string& fields, const std::string& name) {
    const std::size_t start = fields.find(name + "=");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + name.size() + 1;
    // OneLineUtf8 escapes tabs inside values, so the next raw tab ends the field. Without one, the
    // count stays huge and substr stops at the end: "type" in "name=OK\ttype=50020" starts at 8,
    // its value at 13, giving "50020".
    return fields.substr(from, fields.find('\t', from) - from);
}

// Goes depth first, a parent's name before its children's. The count in seen is shared by
// reference across the recursion, so MostElements bounds the whole walk, not each level.
void CollectTexts(IRawElementProviderFragment* parent, int level, int& seen, std::string& texts) {
    IRawElementProviderFragment* child = Step(parent, NavigateDirection_FirstChild);
    while (child != nullptr && seen < MostElements) {
        ++seen;
        const std::string fields = FragmentFields(child);
        const std::string name = Field(fields, "name");
        if (Field(fields, "type") == std::to_string(TextControlType) && !name.empty()) {
            texts += (texts.empty() ? "" : " | ") + name;
        }
        if (level < DeepestLevel) {
            CollectTexts(child, level + 1, seen, texts);
        }
        // The sibling is reached from child, so this step must come before child is released.
        IRawElementProviderFragment* next = Step(child, NavigateDirection_NextSibling);
        child->Release();
        child = next;
    }
    // Still set only when the element limit ended the loop; this reference was fetched but not
    // visited.
    if (child != nullptr) {
        child->Release();
    }
}

} // namespace

std::string FocusedElementFields(IRawElementProviderSimple* root) {
    auto* fragmentRoot = Query<IRawElementProviderFragmentRoot>(root, FragmentRootInterface);
    if (fragmentRoot == nullptr) {
        return {};
    }
    IRawElementProviderFragment* focused = nullptr;
    std::string fields;
    if (SUCCEEDED(fragmentRoot->GetFocus(&focused)) && focused != nullptr) {
        fields = FragmentFields(focused);
        focused->Release();
    }
    fragmentRoot->Release();
    return fields;
}

WindowOf TopWindowOf(IRawElementProviderSimple* element) {
    IRawElementProviderFragment* top =
        Query<IRawElementProviderFragment>(element, FragmentInterface);
    if (top == nullptr) {
        return {};
    }
    // Exactly one reference is held at each turn: the parent is obtained before the element below
    // it is released.
    while (IRawElementProviderFragment* parent = Step(top, NavigateDirection_Parent)) {
        top->Release();
        top = parent;
    }
    const std::string fields = FragmentFields(top);
    std::string texts;
    int seen = 0;
    CollectTexts(top, 1, seen, texts);
    top->Release();
    return {Field(fields, "id"), "name=" + Field(fields, "name") +
                                     "\ttype=" + Field(fields, "type") + "\ttexts=" + texts};
}
