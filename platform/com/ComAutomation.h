#pragma once

#include "platform/com/Automation.h"

#include <memory>

namespace formsift {

// Automation over COM, late-bound through IDispatch (ComDispatch.h). An application object is
// started as a local server (or in the process) in a single-threaded apartment of the calling
// thread, with a message filter that retries the calls a busy server rejects for up to the time
// limit (ComMessageFilter.h); the processes of the class's local server (LocalServer.h) that
// appear with its start are ended once the time limit has passed, and waited for, up to 10
// seconds, once the object is let go. A moniker is bound with CoGetObject, in an apartment
// that lasts as long as its object.
std::shared_ptr<Automation> comAutomation();

} // namespace formsift
