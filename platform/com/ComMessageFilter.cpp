/*
 * Installs a COM message filter for the calling thread and puts the earlier one back at the end.
 * COM asks the filter what to do whenever a server rejects an outgoing call. References are
 * counted by hand, so construction and destruction must happen on the same thread.
 */
#include "platform/com/ComMessageFilter.h"

namespace formsift {

namespace {

constexpr DWORD retryDelay = 250;

class RetryingFilter final : public IMessageFilter {
public:
    explicit RetryingFilter(DWORD limit) : limit_(limit) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == IID_IUnknown || id == IID_IMessageFilter) {
            *object = static_cast<IMessageFilter *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override
    {
        return SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD rejectType) override
    {
        // With a limit of 120000 ms, a rejection at 119900 is retried after 250 ms, while one at
        // 120000 gets -1, which cancels the call. Outright rejections are cancelled at once.
        if (rejectType == SERVERCALL_RETRYLATER && elapsed < limit_)
            return retryDelay;
        return DWORD(-1);
    }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

private:
    // Starts at 1 for the creator's reference, dropped last in ComMessageFilter's destructor.
    LONG references_ = 1;
    DWORD limit_;
};

} // namespace

ComMessageFilter::ComMessageFilter(std::chrono::milliseconds retryLimit)
    : filter_(new RetryingFilter(DWORD(retryLimit.count())))
{
    registered_ = SUCCEEDED(CoRegisterMessageFilter(filter_, &previous_));
}

ComMessageFilter::~ComMessageFilter()
{
    if (registered_) {
        IMessageFilter *ours = nullptr;
        // COM hands back the filter it held with a reference to release, apart from the creator's
        // own.
        CoRegisterMessageFilter(previous_, &ours);
        if (ours)
            ours->Release();
        if (previous_)
            previous_->Release();
    }
    filter_->Release();
}

} // namespace formsift
