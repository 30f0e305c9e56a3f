#pragma once

#include "platform/com/Automation.h"

#include <QString>
#include <memory>
#include <vector>

#include <windows.h>
#include <oaidl.h>

namespace formsift {

// The thread's COM apartment, single-threaded where the thread has none yet; left again
// with the object when it was entered here.
class Apartment {
public:
    Apartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Apartment()
    {
        if (initialized_)
            CoUninitialize();
    }
    Apartment(const Apartment &) = delete;
    Apartment &operator=(const Apartment &) = delete;

private:
    bool initialized_;
};

// A VARIANT owned by this object and cleared with it.
class ComValue {
public:
    ComValue();
    ~ComValue();
    ComValue(ComValue &&other) noexcept;
    ComValue &operator=(ComValue &&other) noexcept;
    ComValue(const ComValue &) = delete;
    ComValue &operator=(const ComValue &) = delete;

    // A string (BSTR), a 32-bit integer (VT_I4), a boolean (VT_BOOL).
    static ComValue text(const QString &value);
    static ComValue integer(int value);
    static ComValue boolean(bool value);
    // Takes over a reference to the object.
    static ComValue object(IDispatch *value);

    VARIANT *get() { return &value_; }
    // The object this value holds, with a reference added; throws AutomationFailure when it holds none.
    IDispatch *dispatch() const;
    // The value as an integer; throws AutomationFailure when it has none.
    qint64 toInteger() const;

private:
    VARIANT value_;
};

// An IDispatch reference owned by this object.
class DispatchRef {
public:
    DispatchRef() = default;
    explicit DispatchRef(IDispatch *adopted) : object_(adopted) {}
    ~DispatchRef();
    DispatchRef(DispatchRef &&other) noexcept;
    DispatchRef &operator=(DispatchRef &&other) noexcept;
    DispatchRef(const DispatchRef &) = delete;
    DispatchRef &operator=(const DispatchRef &) = delete;

    IDispatch *get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Late-bound calls by member name; the arguments are given in their declared order.
    // Each throws AutomationFailure with the member's name, the HRESULT's reason and, when the
    // object raised an exception, its source and description, when the call fails.
    ComValue call(const QString &member, std::vector<ComValue> arguments = {}) const;
    ComValue property(const QString &member) const;
    void setProperty(const QString &member, ComValue value) const;

private:
    ComValue invoke(const QString &member, WORD flags, std::vector<ComValue> arguments, bool put) const;
    IDispatch *object_ = nullptr;
};

// An object reached over IDispatch as automation; where it was bound in an apartment of its
// own, that apartment is left once the object is let go.
class DispatchObject : public AutomationObject {
public:
    explicit DispatchObject(DispatchRef object, std::unique_ptr<Apartment> apartment = {})
        : apartment_(std::move(apartment)), object_(std::move(object))
    {
    }

    void call(const QString &member, const std::vector<AutomationValue> &arguments) override;
    std::unique_ptr<AutomationObject> callForObject(const QString &member,
                                                    const std::vector<AutomationValue> &arguments) override;
    std::unique_ptr<AutomationObject> objectProperty(const QString &member) override;
    qint64 integerProperty(const QString &member) override;
    void setProperty(const QString &member, const AutomationValue &value) override;
    // Through the collection's _NewEnum (DISPID_NEWENUM) and its IEnumVARIANT.
    void forEach(const std::function<void(AutomationObject &item)> &visit) override;

private:
    std::unique_ptr<Apartment> apartment_;
    DispatchRef object_;
};

// The reason for a failed COM call, in the interface's language.
QString comReason(HRESULT code);

} // namespace formsift
