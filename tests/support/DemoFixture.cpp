#include "DemoFixture.h"

#include <DemoData.h>

namespace qnr::test {

DemoFixture::DemoFixture(int documents, int stockItems, bool files)
{
    demo::DemoOptions options;
    options.today = today();
    options.documents = documents;
    options.stockItems = stockItems;
    options.files = files;
    if (auto error = demo::createDemoDatabases(m_folder.path(), m_folder.file("drives"), options)) {
        m_error = *error;
        return;
    }
    data::ConnectionOptions o;
    o.engine = data::Engine::Sqlite;
    o.baseFolder = m_folder.path();
    o.database = demo::kEscapeFile;
    if (auto opened = m_connections.escape.open(o); !opened) {
        m_error = opened.error().description;
        return;
    }
    o.database = demo::kLomagFile;
    if (auto opened = m_connections.lomag.open(o); !opened) {
        m_error = opened.error().description;
        return;
    }
    m_ok = true;
}

data::RowSet DemoFixture::rows(const QString& sql, data::Connection* connection)
{
    auto result = (connection ? *connection : escape()).select(sql);
    if (!result)
        qWarning("statement failed: %s: %s", qPrintable(sql), qPrintable(result.error().description));
    return result ? std::move(*result) : data::RowSet();
}

int DemoFixture::count(const QString& sql, data::Connection* connection)
{
    return rows(sql, connection).size();
}

bool DemoFixture::run(const QString& sql, data::Connection* connection)
{
    auto result = (connection ? *connection : escape()).execute(sql);
    if (!result)
        qWarning("statement failed: %s: %s", qPrintable(sql), qPrintable(result.error().description));
    return result.has_value();
}

} // namespace qnr::test
