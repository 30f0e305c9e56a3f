/*
 * Late-bound calls on COM objects by member name, with the ownership of variants and references
 * kept in C++ objects. A DispatchObject turns its automation values into ComValues and passes them
 * to its DispatchRef, whose calls by name all end in invoke. There the name becomes a DISPID, the
 * arguments are laid out for IDispatch::Invoke, and a failed HRESULT becomes an AutomationFailure
 * with a readable reason. An object in an answer gets a reference of its own through dispatch(),
 * so it outlives the ComValue it came in. Enumeration goes past invoke, since its DISPID is fixed.
 */
#include "platform/com/ComDispatch.h"

#include "core/WindowsErrorText.h"

#include <oleauto.h>

#include <algorithm>
#include <utility>

namespace formsift {

namespace {

QString bstrText(BSTR text)
{
    // A BSTR carries its length in front of the text and may contain null characters, so the
    // length is read from there; a null BSTR stands for an empty string.
    return text ? QString::fromWCharArray(text, int(SysStringLen(text))).trimmed() : QString();
}

QString exceptionReason(const QString &member, HRESULT code, EXCEPINFO &exception)
{
    // A server may put off filling in the texts until they are asked for, so this has to run
    // before any field is read.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    QString reason = QStringLiteral("调用 %1 失败").arg(member);
    const QString source = bstrText(exception.bstrSource);
    const QString description = bstrText(exception.bstrDescription);
    if (!source.isEmpty() || !description.isEmpty())
        reason += QStringLiteral("（%1%2%3）").arg(source, source.isEmpty() || description.isEmpty() ? QString() : QStringLiteral(": "), description);
    else
        reason += QStringLiteral("（%1）").arg(comReason(exception.scode ? exception.scode : code));
    // The caller of Invoke owns these strings. They are freed after the QString copies are made;
    // SysFreeString accepts null.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return reason;
}

} // namespace

QString comReason(HRESULT code)
{
    const QString message = windowsErrorText(DWORD(code));
    // The unsigned cast keeps the sign of a failure code out of the digits: DISP_E_EXCEPTION gives
    // 0x80020009. Short codes are padded to eight digits.
    const QString hex = QStringLiteral("0x%1").arg(quint32(code), 8, 16, QLatin1Char('0'));
    return message.isEmpty() ? QStringLiteral("错误代码 %1").arg(hex) : QStringLiteral("%1，错误代码 %2").arg(message, hex);
}

// VariantClear in the destructor reads the type tag, so the value has to start as a valid
// VT_EMPTY.
ComValue::ComValue() { VariantInit(&value_); }

ComValue::~ComValue() { VariantClear(&value_); }

// The bits are taken over without copying the string or adding a reference; resetting other keeps
// its destructor from freeing the same content a second time.
ComValue::ComValue(ComValue &&other) noexcept : value_(other.value_) { VariantInit(&other.value_); }

ComValue &ComValue::operator=(ComValue &&other) noexcept
{
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

ComValue ComValue::text(const QString &value)
{
    ComValue result;
    result.value_.vt = VT_BSTR;
    // The BSTR belongs to the result from here on, and VariantClear frees it by the VT_BSTR tag.
    result.value_.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(value.utf16()), UINT(value.size()));
    return result;
}

ComValue ComValue::integer(int value)
{
    ComValue result;
    result.value_.vt = VT_I4;
    result.value_.lVal = value;
    return result;
}

ComValue ComValue::boolean(bool value)
{
    ComValue result;
    result.value_.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a C++ bool can't be stored directly.
    result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

ComValue ComValue::object(IDispatch *value)
{
    ComValue result;
    result.value_.vt = VT_DISPATCH;
    // No AddRef here: the caller's reference moves into the value, and VariantClear releases it.
    result.value_.pdispVal = value;
    return result;
}

IDispatch *ComValue::dispatch() const
{
    if (value_.vt != VT_DISPATCH || !value_.pdispVal)
        throw AutomationFailure{QStringLiteral("返回值不是对象")};
    // The value keeps its own reference and the caller gets a second one, which it must release,
    // here by handing it to a DispatchRef.
    value_.pdispVal->AddRef();
    return value_.pdispVal;
}

qint64 ComValue::toInteger() const
{
    VARIANT converted;
    VariantInit(&converted);
    // The conversion writes to a separate variant, so the held value stays unchanged; a string
    // "42" gives 42. A VT_I8 owns nothing, so converted needs no clearing.
    const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT *>(&value_), 0, VT_I8);
    if (FAILED(result))
        throw AutomationFailure{QStringLiteral("返回值不是整数（%1）").arg(comReason(result))};
    return converted.llVal;
}

DispatchRef::~DispatchRef()
{
    if (object_)
        object_->Release();
}

DispatchRef::DispatchRef(DispatchRef &&other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

DispatchRef &DispatchRef::operator=(DispatchRef &&other) noexcept
{
    if (this != &other) {
        if (object_)
            object_->Release();
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

ComValue DispatchRef::call(const QString &member, std::vector<ComValue> arguments) const
{
    return invoke(member, DISPATCH_METHOD, std::move(arguments), false);
}

ComValue DispatchRef::property(const QString &member) const
{
    // Some automation servers answer property reads only when asked as a method too.
    return invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, false);
}

void DispatchRef::setProperty(const QString &member, ComValue value) const
{
    // Filled by push_back because an initializer list would copy its elements, and ComValue can
    // only be moved.
    std::vector<ComValue> arguments;
    arguments.push_back(std::move(value));
    invoke(member, DISPATCH_PROPERTYPUT, std::move(arguments), true);
}

ComValue DispatchRef::invoke(const QString &member, WORD flags, std::vector<ComValue> arguments, bool put) const
{
    std::wstring name = member.toStdWString();
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    HRESULT result = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result))
        throw AutomationFailure{QStringLiteral("找不到成员 %1（%2）").arg(member, comReason(result))};

    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed;
    reversed.reserve(arguments.size());
    // These are plain bit copies: arguments still owns the strings and objects and must live until
    // Invoke returns, and reversed must not be cleared. For SaveAs(path, 12), reversed[0] is 12
    // and reversed[1] is the path.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        reversed.push_back(*argument->get());
    // A property put has to pass its new value as a named argument with this reserved DISPID;
    // other calls name none.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), put ? &putId : nullptr, UINT(reversed.size()), put ? 1u : 0u};

    ComValue answer;
    // Zeroed, so that fields the server leaves alone read as null or 0 in exceptionReason.
    EXCEPINFO exception{};
    UINT wrongArgument = 0;
    result = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, put ? nullptr : answer.get(),
                             &exception, &wrongArgument);
    if (result == DISP_E_EXCEPTION)
        throw AutomationFailure{exceptionReason(member, result, exception)};
    if (FAILED(result))
        throw AutomationFailure{QStringLiteral("调用 %1 失败（%2）").arg(member, comReason(result))};
    return answer;
}

namespace {

std::vector<ComValue> comValues(const std::vector<AutomationValue> &values)
{
    // A value that is neither a string nor an int is read as a bool; a further alternative in
    // AutomationValue needs its own branch, or std::get throws.
    std::vector<ComValue> converted;
    for (const AutomationValue &value : values) {
        if (const QString *text = std::get_if<QString>(&value))
            converted.push_back(ComValue::text(*text));
        else if (const int *number = std::get_if<int>(&value))
            converted.push_back(ComValue::integer(*number));
        else
            converted.push_back(ComValue::boolean(std::get<bool>(value)));
    }
    return converted;
}

} // namespace

void DispatchObject::call(const QString &member, const std::vector<AutomationValue> &arguments)
{
    object_.call(member, comValues(arguments));
}

std::unique_ptr<AutomationObject> DispatchObject::callForObject(const QString &member,
                                                                const std::vector<AutomationValue> &arguments)
{
    // The temporary answer lives until the end of this statement, long enough for dispatch() to
    // add the reference that the new DispatchRef adopts.
    return std::make_unique<DispatchObject>(DispatchRef(object_.call(member, comValues(arguments)).dispatch()));
}

std::unique_ptr<AutomationObject> DispatchObject::objectProperty(const QString &member)
{
    return std::make_unique<DispatchObject>(DispatchRef(object_.property(member).dispatch()));
}

qint64 DispatchObject::integerProperty(const QString &member)
{
    return object_.property(member).toInteger();
}

void DispatchObject::setProperty(const QString &member, const AutomationValue &value)
{
    object_.setProperty(member, std::move(comValues({value}).front()));
}

void DispatchObject::forEach(const std::function<void(AutomationObject &item)> &visit)
{
    DISPPARAMS none{};
    VARIANT enumerator;
    VariantInit(&enumerator);
    HRESULT result = object_.get()->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &enumerator, nullptr, nullptr);
    if (FAILED(result))
        throw AutomationFailure{QStringLiteral("无法列出查询结果（%1）").arg(comReason(result))};
    IEnumVARIANT *items = nullptr;
    result = enumerator.vt == VT_UNKNOWN || enumerator.vt == VT_DISPATCH
        ? enumerator.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void **>(&items))
        : E_NOINTERFACE;
    VariantClear(&enumerator);
    if (FAILED(result))
        throw AutomationFailure{QStringLiteral("无法列出查询结果（%1）").arg(comReason(result))};

    for (;;) {
        // A fresh value each round, since Next overwrites the variant without releasing what it
        // held.
        ComValue item;
        ULONG fetched = 0;
        if (items->Next(1, item.get(), &fetched) != S_OK || fetched == 0)
            break;
        try {
            DispatchObject object(DispatchRef(item.dispatch()));
            visit(object);
        } catch (...) {
            // items is a raw pointer, so an exception from visit or from an item that is no object
            // must release it here; item and object clean up by themselves.
            items->Release();
            throw;
        }
    }
    items->Release();
}

} // namespace formsift
