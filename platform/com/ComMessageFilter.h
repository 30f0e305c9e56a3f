#pragma once

#include <chrono>

#include <windows.h>
#include <objidl.h>

namespace formsift {

// While it lives, calls that the server rejects because it is busy (a dialog or a long
// operation of Word's) are retried every quarter second, up to the limit, instead of
// failing at once. Only a single-threaded apartment has a message filter; elsewhere this
// does nothing.
class ComMessageFilter {
public:
    explicit ComMessageFilter(std::chrono::milliseconds retryLimit);
    ~ComMessageFilter();
    ComMessageFilter(const ComMessageFilter &) = delete;
    ComMessageFilter &operator=(const ComMessageFilter &) = delete;

private:
    IMessageFilter *filter_ = nullptr;
    IMessageFilter *previous_ = nullptr;
    bool registered_ = false;
};

} // namespace formsift
