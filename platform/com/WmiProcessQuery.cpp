/*
 * Answers process queries through COM: the caller binds the service moniker, gets a service object
 * back, and each query run on it returns the ids of the processes found. A query that asks for
 * Word's executable is first rewritten to ask for the server the word processor created last, so
 * the answer follows the application that really runs. A COM failure during a query travels as
 * ComFailure and leaves as FormsiftError, naming the query that was sent.
 */
#include "platform/com/WmiProcessQuery.h"

#include "core/FormsiftError.h"
#include "platform/com/ComDispatch.h"

#include <optional>

#include <objbase.h>

namespace formsift {

namespace {

// The process query names Word's executable; the word processor actually created may be
// another one.
QString queryForCreatedServer(const QString &query, const ComWordProcessor &word)
{
    // A query from which no process name can be read is refused here, before anything goes to COM.
    const std::optional<QString> name = queriedProcessName(query);
    if (!name)
        throw FormsiftError(QString(), QStringLiteral("不支持的进程查询“%1”").arg(query));
    // Case does not count, so a query for "winword.exe" is redirected too; one for another name
    // goes out unchanged.
    if (name->compare(wordProcessName, Qt::CaseInsensitive) != 0)
        return query;
    return processesNamedQuery(word.createdServer());
}

class WmiService : public ProcessQueryService {
public:
    WmiService(std::unique_ptr<Apartment> apartment, DispatchRef service, std::shared_ptr<const ComWordProcessor> word)
        : apartment_(std::move(apartment)), service_(std::move(service)), word_(std::move(word))
    {
    }

    QList<qint64> execQuery(const QString &query) override
    {
        // Rewritten at each call and not once at binding, since a word processor created in
        // between changes the server to ask for.
        const QString asked = queryForCreatedServer(query, *word_);
        try {
            std::vector<ComValue> arguments;
            arguments.push_back(ComValue::text(asked));
            const DispatchRef found(service_.call(QStringLiteral("ExecQuery"), std::move(arguments)).dispatch());
            return processIds(found);
        } catch (const ComFailure &failure) {
            throw FormsiftError(QString(), QStringLiteral("进程查询“%1”失败: %2").arg(asked, failure.reason));
        }
    }

private:
    static QList<qint64> processIds(const DispatchRef &found)
    {
        DISPPARAMS none{};
        VARIANT enumerator;
        VariantInit(&enumerator);
        // A COM collection hands out its enumerator under this reserved id. Some servers offer it
        // as a method and some as a property, so both flags are set.
        HRESULT result = found.get()->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                             DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &enumerator, nullptr,
                                             nullptr);
        if (FAILED(result))
            throw ComFailure{result, QStringLiteral("无法列出查询结果（%1）").arg(comReason(result))};
        IEnumVARIANT *items = nullptr;
        // IDispatch derives from IUnknown, so punkVal reads the pointer rightly for both types.
        result = enumerator.vt == VT_UNKNOWN || enumerator.vt == VT_DISPATCH
            ? enumerator.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void **>(&items))
            : E_NOINTERFACE;
        // QueryInterface took a reference of its own, so items stays valid after the variant is
        // cleared.
        VariantClear(&enumerator);
        if (FAILED(result))
            throw ComFailure{result, QStringLiteral("无法列出查询结果（%1）").arg(comReason(result))};

        QList<qint64> ids;
        for (;;) {
            ComValue item;
            ULONG fetched = 0;
            if (items->Next(1, item.get(), &fetched) != S_OK || fetched == 0)
                break;
            // items is a raw pointer: an exception while reading one process has to release it
            // here on its way to execQuery.
            try {
                const DispatchRef process(item.dispatch());
                ids << process.property(QStringLiteral("ProcessId")).toInteger();
            } catch (...) {
                items->Release();
                throw;
            }
        }
        items->Release();
        return ids;
    }

    // Declared first so that it is destroyed last: service_ has to be released while its apartment
    // still exists.
    std::unique_ptr<Apartment> apartment_;
    DispatchRef service_;
    std::shared_ptr<const ComWordProcessor> word_;
};

class WmiProcessQuery : public ProcessQuery {
public:
    explicit WmiProcessQuery(std::shared_ptr<const ComWordProcessor> word) : word_(std::move(word)) {}

    std::unique_ptr<ProcessQueryService> bind(const QString &moniker) override
    {
        if (moniker != processServiceMoniker)
            throw FormsiftError(QString(), QStringLiteral("无法绑定“%1”").arg(moniker));
        // Set up before CoGetObject, which needs COM initialized on this thread; when binding
        // fails, the exception destroys it again.
        auto apartment = std::make_unique<Apartment>();
        IDispatch *service = nullptr;
        const HRESULT result = CoGetObject(reinterpret_cast<const wchar_t *>(moniker.utf16()), nullptr, IID_IDispatch,
                                           reinterpret_cast<void **>(&service));
        if (FAILED(result))
            throw FormsiftError(QString(), QStringLiteral("无法绑定“%1”（%2）").arg(moniker, comReason(result)));
        return std::make_unique<WmiService>(std::move(apartment), DispatchRef(service), word_);
    }

private:
    std::shared_ptr<const ComWordProcessor> word_;
};

} // namespace

std::shared_ptr<ProcessQuery> wmiProcessQuery(std::shared_ptr<const ComWordProcessor> word)
{
    return std::make_shared<WmiProcessQuery>(std::move(word));
}

} // namespace formsift
