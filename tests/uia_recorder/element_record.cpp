// Reads an element's properties as a UI Automation client would, through
// the provider's own interfaces. Every reference and VARIANT obtained here is
// released here; the provider the caller passed is only borrowed.
#include "element_record.h"
#include "interface_ids.h"

#include <oleauto.h>

#include <utility>

// IToggleProvider's methods after IUnknown's, in the documented order. It
// is declared outside the unnamed namespace: there the compiler would know
// every class derived from it, find none that implements the methods and
// turn the calls into traps, while the object comes from the program.
struct ToggleProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int* state) = 0;
};

namespace {

// From Microsoft's UI Automation documentation: property, pattern and
// interface ids that the headers at hand may lack.
constexpr PROPERTYID ControlTypeProperty = 30003;
constexpr PROPERTYID NameProperty = 30005;
constexpr PROPERTYID HasKeyboardFocusProperty = 30008;
constexpr PROPERTYID HelpTextProperty = 30013;
constexpr PROPERTYID FullDescriptionProperty = 30159;
constexpr PROPERTYID ToggleStateProperty = 30086;
constexpr PATTERNID TogglePattern = 10015;

std::string Property(IRawElementProviderSimple* element, PROPERTYID property) {
    VARIANT value;
    VariantInit(&value);
    std::string text;
    if (SUCCEEDED(element->GetPropertyValue(property, &value))) {
        text = VariantText(value);
    }
    VariantClear(&value);
    return text;
}

// The Toggle pattern's state; where the element has no such pattern, the
// property, which a provider may answer by itself.
std::string ToggleState(IRawElementProviderSimple* element) {
    IUnknown* pattern = nullptr;
    std::string state;
    if (SUCCEEDED(element->GetPatternProvider(TogglePattern, &pattern)) && pattern != nullptr) {
        ToggleProvider* toggle = nullptr;
        if (SUCCEEDED(
                pattern->QueryInterface(ToggleInterface, reinterpret_cast<void**>(&toggle))) &&
            toggle != nullptr) {
            int value = 0;
            if (SUCCEEDED(toggle->get_ToggleState(&value))) {
                state = std::to_string(value);
            }
            toggle->Release();
        }
        pattern->Release();
    }
    return state.empty() ? Property(element, ToggleStateProperty) : state;
}

// The runtime id's numbers joined by dots; empty where the element is no
// fragment.
std::string RuntimeId(IRawElementProviderSimple* element) {
    IRawElementProviderFragment* fragment = nullptr;
    if (FAILED(element->QueryInterface(FragmentInterface, reinterpret_cast<void**>(&fragment))) ||
        fragment == nullptr) {
        return {};
    }
    std::string id;
    SAFEARRAY* numbers = nullptr;
    if (SUCCEEDED(fragment->GetRuntimeId(&numbers)) && numbers != nullptr) {
        LONG first = 0;
        LONG last = -1;
        SafeArrayGetLBound(numbers, 1, &first);
        SafeArrayGetUBound(numbers, 1, &last);
        for (LONG index = first; index <= last; ++index) {
            int number = 0;
            SafeArrayGetElement(numbers, &index, &number);
            if (index != first) {
                id += '.';
            }
            id += std::to_string(number);
        }
        SafeArrayDestroy(numbers);
    }
    fragment->Release();
    return id;
}

} // namespace

std::string OneLineUtf8(const wchar_t* text, int length) {
    if (text == nullptr || length <= 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    std::string line;
    for (const char c : bytes) {
        switch (c) {
        case '\t':
            line += "\\t";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\n':
            line += "\\n";
            break;
        default:
            line += c;
        }
    }
    return line;
}

std::string VariantText(const VARIANT& value) {
    switch (value.vt) {
    case VT_BSTR:
        return OneLineUtf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE ? "1" : "0";
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_R8:
        return std::to_string(value.dblVal);
    default:
        return {};
    }
}

std::string ElementFields(IRawElementProviderSimple* element) {
    if (element == nullptr) {
        return "name=\ttype=\tfocus=\ttoggle=\tid=\thelp=\tdescription=";
    }
    // Appended one by one, in the order the reader would ask.
    const std::pair<const char*, std::string> fields[] = {
        {"name=", Property(element, NameProperty)},
        {"\ttype=", Property(element, ControlTypeProperty)},
        {"\tfocus=", Property(element, HasKeyboardFocusProperty)},
        {"\ttoggle=", ToggleState(element)},
        {"\tid=", RuntimeId(element)},
        {"\thelp=", Property(element, HelpTextProperty)},
        {"\tdescription=", Property(element, FullDescriptionProperty)}};
    std::string line;
    for (const auto& [label, value] : fields) {
        line.append(label).append(value);
    }
    return line;
}
