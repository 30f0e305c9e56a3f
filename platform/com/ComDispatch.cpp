/*
 * Calls COM objects by member name through IDispatch and turns failures into ComFailure. Arguments
 * and results travel as ComValue, which owns its VARIANT, while objects are held by DispatchRef,
 * which owns one reference. Calls, property reads and property writes all end in one invoke step
 * that looks up the member's id, passes the arguments and checks the result. Both owning types can
 * be moved but not copied, so each string or reference is released once.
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
    return text ? QString::fromWCharArray(text, int(SysStringLen(text))).trimmed() : QString();
}

// Frees the strings of the exception, which the caller of Invoke owns, so it may be used once per
// exception.
QString exceptionReason(const QString &member, HRESULT code, EXCEPINFO &exception)
{
    // A server may leave the texts out until asked through this callback, so it has to run before
    // they are read.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    QString reason = QStringLiteral("调用 %1 失败").arg(member);
    const QString source = bstrText(exception.bstrSource);
    const QString description = bstrText(exception.bstrDescription);
    // The colon appears only between two texts: "source: description", or either one alone. With
    // neither, the error code stands in, and the call's own code where scode is 0.
    if (!source.isEmpty() || !description.isEmpty())
        reason += QStringLiteral("（%1%2%3）").arg(source, source.isEmpty() || description.isEmpty() ? QString() : QStringLiteral(": "), description);
    else
        reason += QStringLiteral("（%1）").arg(comReason(exception.scode ? exception.scode : code));
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return reason;
}

} // namespace

QString comReason(HRESULT code)
{
    const QString message = windowsErrorText(DWORD(code));
    // HRESULT is signed and failures are negative; the cast makes E_NOINTERFACE read 0x80004002
    // instead of a negative number.
    const QString hex = QStringLiteral("0x%1").arg(quint32(code), 8, 16, QLatin1Char('0'));
    return message.isEmpty() ? QStringLiteral("错误代码 %1").arg(hex) : QStringLiteral("%1，错误代码 %2").arg(message, hex);
}

ComValue::ComValue() { VariantInit(&value_); }

ComValue::~ComValue() { VariantClear(&value_); }

// Resetting the source to empty leaves its destructor nothing to free; otherwise both would
// release the same string or object.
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
    // VARIANT_TRUE is -1, not 1, so the bool can't simply be assigned.
    result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

ComValue ComValue::object(IDispatch *value)
{
    ComValue result;
    result.value_.vt = VT_DISPATCH;
    // No AddRef here: the caller's reference becomes this value's and is released with it.
    result.value_.pdispVal = value;
    return result;
}

IDispatch *ComValue::dispatch() const
{
    if (value_.vt != VT_DISPATCH || !value_.pdispVal)
        throw ComFailure{E_NOINTERFACE, QStringLiteral("返回值不是对象")};
    // The value keeps its own reference, so the caller must release the one added here, usually by
    // handing it to a DispatchRef.
    value_.pdispVal->AddRef();
    return value_.pdispVal;
}

qint64 ComValue::toInteger() const
{
    VARIANT converted;
    VariantInit(&converted);
    // Converts into a separate VARIANT, leaving this value as it was; text such as "42" gives 42.
    // A VT_I8 holds no resource, so the result needs no clearing.
    const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT *>(&value_), 0, VT_I8);
    if (FAILED(result))
        throw ComFailure{result, QStringLiteral("返回值不是整数（%1）").arg(comReason(result))};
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
    std::vector<ComValue> arguments;
    arguments.push_back(std::move(value));
    invoke(member, DISPATCH_PROPERTYPUT, std::move(arguments), true);
}

// The object must be set: it is used without a null check.
ComValue DispatchRef::invoke(const QString &member, WORD flags, std::vector<ComValue> arguments, bool put) const
{
    std::wstring name = member.toStdWString();
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    HRESULT result = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result))
        throw ComFailure{result, QStringLiteral("找不到成员 %1（%2）").arg(member, comReason(result))};

    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed;
    reversed.reserve(arguments.size());
    // These are bare copies of the VARIANTs that still belong to the arguments, which must outlive
    // the call and alone free them. Arguments (file, false, true) are passed as true, false, file.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        reversed.push_back(*argument->get());
    // A property write must name its value with this special id; ordinary calls pass no named
    // arguments.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), put ? &putId : nullptr, UINT(reversed.size()), put ? 1u : 0u};

    ComValue answer;
    EXCEPINFO exception{};
    UINT wrongArgument = 0;
    result = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, put ? nullptr : answer.get(),
                             &exception, &wrongArgument);
    if (result == DISP_E_EXCEPTION)
        throw ComFailure{result, exceptionReason(member, result, exception)};
    if (FAILED(result))
        throw ComFailure{result, QStringLiteral("调用 %1 失败（%2）").arg(member, comReason(result))};
    return answer;
}

} // namespace formsift
