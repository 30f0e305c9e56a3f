// A stand-in for Word's automation server, registered as a COM local server under the
// class id below for whichever ProgIDs a test names. It records each call, with its
// arguments and their types, one line each in the log, and writes a .docx on SaveAs by
// copying the one it is given.
//   word-stand-in.exe LOG DOCX MODE [-Embedding]
// MODE: "ok"; "fail-open" and "fail-saveas" raise an exception there; "hang" never answers Open;
// "linger" answers as "ok" but, like a Word slow to end, its process stays 60 seconds after Quit;
// "change-doc" answers as "ok" but adds a line to the file it opens, as a user saving it
// meanwhile, and "change-doc-once" does so only the first time (it leaves LOG.changed to know).
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// {6D1A3C52-8F0B-4E59-9C1E-2B7F4A5D9E01}
const CLSID standInClass = {0x6d1a3c52, 0x8f0b, 0x4e59, {0x9c, 0x1e, 0x2b, 0x7f, 0x4a, 0x5d, 0x9e, 0x01}};

std::wstring logPath;
std::wstring docxPath;
std::wstring mode;
DWORD mainThread = 0;
// How long the server stays after Quit for its client to release what it holds, so that no
// call of the client's arrives once the server has stopped answering.
constexpr DWORD quitGrace = 5000;

// Ends the process without CoUninitialize, which may wait on calls still under way that nothing
// answers once the message loop has ended; after Quit it ends at the latest once quitGrace has
// passed, whatever it waits on. "linger" stays 60 seconds first, like a Word slow to end.
[[noreturn]] void endServer()
{
    if (mode == L"linger")
        Sleep(60000);
    ExitProcess(0);
}

DWORD WINAPI endAfterQuitGrace(void *)
{
    Sleep(quitGrace);
    endServer();
}

void record(const std::wstring &line)
{
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    const HANDLE file = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::wstring describe(const VARIANT &value)
{
    switch (value.vt) {
    case VT_BSTR:
        return L"string:" + std::wstring(value.bstrVal ? value.bstrVal : L"");
    case VT_I4:
        return L"int:" + std::to_wstring(value.lVal);
    case VT_I2:
        return L"short:" + std::to_wstring(value.iVal);
    case VT_BOOL:
        return value.boolVal ? L"bool:true" : L"bool:false";
    default:
        return L"type" + std::to_wstring(value.vt);
    }
}

HRESULT raise(EXCEPINFO *exception, const wchar_t *description)
{
    if (exception) {
        *exception = EXCEPINFO{};
        exception->bstrSource = SysAllocString(L"Stand-in Word");
        exception->bstrDescription = SysAllocString(description);
        exception->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
}

class Object : public IDispatch {
public:
    explicit Object(std::vector<std::wstring> members) : members_(std::move(members)) {}
    virtual ~Object() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == IID_IUnknown || id == IID_IDispatch) {
            *object = static_cast<IDispatch *>(this);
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
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *names, UINT count, LCID, DISPID *ids) override
    {
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (size_t m = 0; m < members_.size(); ++m) {
                if (_wcsicmp(names[i], members_[m].c_str()) == 0)
                    ids[i] = DISPID(m + 1);
            }
            if (ids[i] == DISPID_UNKNOWN)
                result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *parameters, VARIANT *result,
                                     EXCEPINFO *exception, UINT *) override
    {
        if (id < 1 || size_t(id) > members_.size())
            return DISP_E_MEMBERNOTFOUND;
        const std::wstring &name = members_[size_t(id - 1)];
        std::vector<VARIANT> arguments;
        for (UINT i = parameters->cArgs; i > 0; --i)
            arguments.push_back(parameters->rgvarg[i - 1]);
        std::wstring line = name;
        if (flags & DISPATCH_PROPERTYPUT) {
            line += L"=" + (arguments.empty() ? std::wstring() : describe(arguments[0]));
        } else {
            line += L"(";
            for (size_t i = 0; i < arguments.size(); ++i)
                line += (i ? L", " : L"") + describe(arguments[i]);
            line += L")";
        }
        record(line);
        return answer(name, arguments, result, exception);
    }

protected:
    virtual HRESULT answer(const std::wstring &name, const std::vector<VARIANT> &arguments, VARIANT *result,
                           EXCEPINFO *exception) = 0;

private:
    LONG references_ = 1;
    std::vector<std::wstring> members_;
};

class Document : public Object {
public:
    Document() : Object({L"SaveAs", L"Close"}) {}

protected:
    HRESULT answer(const std::wstring &name, const std::vector<VARIANT> &arguments, VARIANT *,
                   EXCEPINFO *exception) override
    {
        if (name == L"SaveAs") {
            if (mode == L"fail-saveas")
                return raise(exception, L"磁盘已满，无法保存");
            if (arguments.empty() || arguments[0].vt != VT_BSTR
                || !CopyFileW(docxPath.c_str(), arguments[0].bstrVal, FALSE))
                return raise(exception, L"无法写入文件");
        }
        return S_OK;
    }
};

// Adds a line to the file, as a program that saves it does.
void changeFile(const wchar_t *path)
{
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, "changed\r\n", 9, &written, nullptr);
    CloseHandle(file);
}

// Whether this Open is to change its file: always for "change-doc", the first time for
// "change-doc-once", which leaves a file beside the log once it has.
bool changesTheFile()
{
    if (mode == L"change-doc")
        return true;
    if (mode != L"change-doc-once")
        return false;
    const HANDLE marker = CreateFileW((logPath + L".changed").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(marker);
    return true;
}

class Documents : public Object {
public:
    Documents() : Object({L"Open"}) {}

protected:
    HRESULT answer(const std::wstring &, const std::vector<VARIANT> &arguments, VARIANT *result,
                   EXCEPINFO *exception) override
    {
        if (mode == L"fail-open")
            return raise(exception, L"文件已损坏，无法打开");
        if (mode == L"hang")
            Sleep(INFINITE);
        if (!arguments.empty() && arguments[0].vt == VT_BSTR && changesTheFile())
            changeFile(arguments[0].bstrVal);
        if (result) {
            VariantInit(result);
            result->vt = VT_DISPATCH;
            result->pdispVal = new Document;
        }
        return S_OK;
    }
};

// Like Word started for automation, the server ends when its application object is
// released, or a few seconds after Quit when its client still holds it.
class Application : public Object {
public:
    Application() : Object({L"Visible", L"DisplayAlerts", L"Documents", L"Quit"}) {}
    ~Application() override { PostThreadMessageW(mainThread, WM_QUIT, 0, 0); }

protected:
    HRESULT answer(const std::wstring &name, const std::vector<VARIANT> &, VARIANT *result, EXCEPINFO *) override
    {
        if (name == L"Documents" && result) {
            VariantInit(result);
            result->vt = VT_DISPATCH;
            result->pdispVal = new Documents;
        }
        if (name == L"Quit")
            CloseHandle(CreateThread(nullptr, 0, endAfterQuitGrace, nullptr, 0, nullptr));
        return S_OK;
    }
};

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == IID_IUnknown || id == IID_IClassFactory) {
            *object = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID id, void **object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        record(L"create");
        Application *application = new Application;
        const HRESULT result = application->QueryInterface(id, object);
        application->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 4)
        return 2;
    logPath = argv[1];
    docxPath = argv[2];
    mode = argv[3];
    mainThread = GetCurrentThreadId();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static Factory factory;
    DWORD registration = 0;
    if (FAILED(CoRegisterClassObject(standInClass, &factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &registration)))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    CoRevokeClassObject(registration);
    endServer();
}
