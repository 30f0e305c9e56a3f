#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace formsift {

// Late-bound automation as Word, WPS and WMI offer it: members called and properties got and
// set by name. COM's IDispatch gives it on Windows (ComAutomation.h); the calls the .doc step
// makes through it (ComWordConverter.h) are written against this alone, so that they build, and
// are tested, on every system.

// A call that failed, or an object that could not be had: the reason in the interface's
// language (with the object's own words where it raised an exception).
struct AutomationFailure {
    QString reason;
};

// An argument, or a property's new value: a string, a 32-bit integer or a boolean.
using AutomationValue = std::variant<QString, int, bool>;

// An object reached by automation. Each member throws AutomationFailure when the call fails.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Calls the method with the arguments in their declared order; what it returns is dropped.
    virtual void call(const QString &member, const std::vector<AutomationValue> &arguments = {}) = 0;
    // The same for a method that returns an object; what is no object fails.
    virtual std::unique_ptr<AutomationObject> callForObject(const QString &member,
                                                            const std::vector<AutomationValue> &arguments) = 0;
    // The property's value, as an object or as an integer; what is none fails.
    virtual std::unique_ptr<AutomationObject> objectProperty(const QString &member) = 0;
    virtual qint64 integerProperty(const QString &member) = 0;
    virtual void setProperty(const QString &member, const AutomationValue &value) = 0;
    // Visits the objects of the collection this object is, one after the other, as its
    // enumerator gives them.
    virtual void forEach(const std::function<void(AutomationObject &item)> &visit) = 0;
};

// An application object started by its ProgID, with the processes that its start began.
class StartedApplication {
public:
    virtual ~StartedApplication() = default;
    virtual AutomationObject &application() = 0;
    // The file name of the executable registered as the local server of the class
    // ("WINWORD.EXE"); empty when it has none.
    virtual QString server() const = 0;
    // Whether the time limit has passed: the processes were ended then, and a call waiting on
    // them failed.
    virtual bool timedOut() const = 0;
    // Lets go of the application object, then waits a while for the processes to end.
    virtual void releaseAndWaitForEnd() = 0;
};

// Where the automation objects come from.
class Automation {
public:
    virtual ~Automation() = default;
    // Starts the application object of the class that progId names; the processes its start
    // began are ended once timeLimit has passed. Throws AutomationFailure: "未安装" when no
    // class has that ProgID, "无法启动（REASON）" when the object does not start.
    virtual std::unique_ptr<StartedApplication> start(const QString &progId, std::chrono::milliseconds timeLimit) = 0;
    // The object that the moniker names ("winmgmts:"). Throws AutomationFailure with the reason.
    virtual std::unique_ptr<AutomationObject> bind(const QString &moniker) = 0;
};

} // namespace formsift
