#pragma once

#include <QString>
#include <vector>

#include <windows.h>
#include <oaidl.h>

namespace formsift {

// A COM failure: the reason in the interface's language, with the HRESULT and, when the
// object raised one, its exception's source and description.
struct ComFailure {
    HRESULT code;
    QString reason;
};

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
    // The object this value holds, with a reference added; throws ComFailure when it holds none.
    IDispatch *dispatch() const;
    // The value as an integer; throws ComFailure when it has none.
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
    // Each throws ComFailure with the member's name when the call fails.
    ComValue call(const QString &member, std::vector<ComValue> arguments = {}) const;
    ComValue property(const QString &member) const;
    void setProperty(const QString &member, ComValue value) const;

private:
    ComValue invoke(const QString &member, WORD flags, std::vector<ComValue> arguments, bool put) const;
    IDispatch *object_ = nullptr;
};

// The reason for a failed COM call, in the interface's language.
QString comReason(HRESULT code);

} // namespace formsift
