/*
 * Builds three demo SQLite files in one folder: the Visual Office, Escape and Lomag databases
 * named by kVisualOfficeFile, kEscapeFile and kLomagFile. When options.files is set, it also
 * writes the picture and certificate files that their rows point to under drivesFolder. Every
 * random value comes from one QRandomGenerator seeded with options.seed, so a seed gives the same
 * data as long as the order of draws is kept. Writer owns one connection per file; it recreates
 * the file, installs the SQLite extensions, runs DDL and caches one prepared INSERT per table and
 * column list, all in one transaction committed when it goes out of scope. The Escape block must
 * run before the Lomag block, which reuses its part numbers and clients.
 */
#include "DemoData.h"
#include "DemoPictures.h"

#include <Schema.h>
#include <SqliteExtensions.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace qnr::demo {

namespace {

using data::DatabaseKind;

// Drawn by pick for stock part numbers. Item 0 and items 1, 2 and 18 get fixed numbers instead.
const QStringList kPartPrefixes = {"MS21042L", "AN960C",   "NAS1149F", "MS24665-", "AN3-",    "NAS6204-",
                                   "BACB30LH", "MS20995C", "AN5-",     "NAS1611-", "CR3213-", "MS29513-",
                                   "D5330-",   "S9413-",   "AA48110-", "PN2311-",  "BACN10JC"};
// Chosen by position modulo its 17 entries (item index, stock id or line number), never drawn at
// random.
const QStringList kDescriptions = {
    "NUT, SELF-LOCKING",   "WASHER, FLAT",         "BOLT, MACHINE",         "PIN, COTTER",   "O-RING",
    "RIVET, BLIND",        "SEAL, HYDRAULIC",      "FILTER ELEMENT",        "BEARING, BALL", "LAMP, INDICATOR",
    "GASKET, ENGINE",      "WIRE, SAFETY LOCKING", "CLAMP, LOOP CUSHIONED", "VALVE, CHECK",  "SWITCH, PRESSURE",
    "SCREW, CAP HEX HEAD", "BRUSH, STARTER MOTOR"};
// The 16 names are cycled by index. From the 17th client on, each name gets a number suffix.
const QStringList kClientNames = {
    "AEGEAN TECHNICS",    "SKYLINE MRO",           "BLUE SKY AVIATION",  "ORION AIR SERVICES",
    "BALKAN AIRWORKS",    "HELLAS JET SUPPORT",    "DANUBE AERO PARTS",  "ΑΕΡΟΤΕΧΝΙΚΗ ΑΕ",
    "ΟΛΥΜΠΟΣ ΑΕΡΟΠΟΡΙΚΗ", "NORTHWIND HELICOPTERS", "SOFIA FLIGHT TECH",  "ADRIATIC AVIONICS",
    "CARPATHIAN AIR",     "THRACE AIR CARGO",      "MERIDIAN AEROSPACE", "O'BRIEN AVIATION"};
const QStringList kSupplierNames = {"AEROPARTS SUPPLY INC",    "GLOBAL AERO COMPONENTS", "PRECISION FASTENERS LTD",
                                    "JETSTOCK DISTRIBUTION",   "AVIALL STYLE TRADING",   "EUROAVIA LOGISTICS",
                                    "ΑΕΡΟΠΟΡΙΚΑ ΑΝΤΑΛΛΑΚΤΙΚΑ", "SKYHAWK SPARES"};
// Stored with 1-based ids (CountryId, CityId, SendTypeId) in list order, and pick draws stock
// origins from kCountries.
const QStringList kCountries = {"Bulgaria", "Greece", "Germany", "United Kingdom", "United States", "Romania"};
const QStringList kCities = {"Sofia", "Athens", "Hamburg", "London", "Miami", "Bucharest", "Plovdiv", "Thessaloniki"};
const QStringList kCarriers = {"DHL Express", "FedEx", "UPS", "TNT", "Client pickup", "Speedy", "Own transport"};

struct Currency {
    int id;
    const char* code;
    double rate; // to leva
};
// All four are written to Currencies. Documents pick only by i % 4: 0 gives USD, 1 gives BGN and 2
// or 3 give EUR, so GBP is never used on a document.
const Currency kCurrencies[] = {{1, "BGN", 1.0}, {2, "EUR", 1.95583}, {3, "USD", 1.80}, {4, "GBP", 2.28}};

struct Kind {
    const char* code;
    const char* title;
    const char* series;
};
// The position matters: documents take index 0 for 30%, index 1 for 20%, indices 2 and 3 in turn
// for 20%, and indices 4 to 8 for the rest. A code starting with 'W' marks a warehouse kind in
// parast.
const Kind kDocumentKinds[] = {
    {"CINV", "Sales Invoice", "A"},     {"SINV", "Purchase Invoice", "P"}, {"CDN", "Delivery Note", "D"},
    {"ΔΑΠΡΟ", "Δελτίο Αποστολής", "Δ"}, {"CQT", "Client Quotation", "Q"},  {"SQT", "Supplier Quotation", "S"},
    {"WTR", "Stock Transfer", "W"},     {"WRC", "Warehouse Receipt", "R"}, {"WIS", "Warehouse Issue", "I"},
};

// The index is stored as QuoteStatusId and the text as quotestatus.
const char* const kStatuses[] = {
    "0.New Quotation",         "1.Request from Supplier",    "2.Send offer to Client",
    "3.Win offer from Client", "4.Order with Pending Items", "5.Order with Pending Request",
    "6.Under Processing",      "7.Order Executed",           "8.Order Shipped",
    "9.Order Completed",       "10.WE DO NOT WIN THE ORDER"};

class Writer {
public:
    Writer(const QString& path, const QString& connectionName)
        : m_name(connectionName)
    {
        // Removing the old file first means a build never adds rows to a database left from an
        // earlier run.
        QFile::remove(path);
        // Each Writer has its own connection name, so two writers could be open at once. The name
        // is removed again in the destructor.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open()) {
            m_error = db.lastError().text();
            return;
        }
        // A failure to install the extensions is recorded, but the constructor goes on, and ok()
        // reports false from then on.
        if (auto error = data::installSqliteExtensions(db))
            m_error = *error;
        // Without a journal or synchronous writes, bulk inserts are faster, but a crash during the
        // build leaves a file that must be rebuilt.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // All inserts share this one transaction, which the destructor commits, instead of each
        // insert committing on its own.
        db.transaction();
    }
    ~Writer()
    {
        {
            // The inner scope releases this QSqlDatabase handle before removeDatabase is called
            // for the same name.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                db.commit();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    // An empty text means no error so far.
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void ddl(const QString& script)
    {
        // Every ';' ends a statement, so a script must not contain ';' inside a literal. Pieces
        // made only of blanks are skipped.
        for (const QString& statement : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query(QSqlDatabase::database(m_name, false));
            // Only the first failure is kept, together with the statement that caused it. Later
            // statements still run.
            if (!query.exec(statement) && m_error.isEmpty())
                m_error = query.lastError().text() + QStringLiteral(" in ") + statement;
        }
    }

    // Values are bound by position, so they must match columns in count and order.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        // The returned reference stays valid across later inserts because std::map nodes do not
        // move.
        QSqlQuery& query = prepared(table, columns);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec() && m_error.isEmpty())
            m_error = query.lastError().text() + QStringLiteral(" in ") + table;
    }

private:
    QSqlQuery& prepared(const QString& table, const QStringList& columns)
    {
        // Example: table Users with columns Username and UserLevel gives the key
        // "Users|Username,UserLevel". The same table with another column list gets its own
        // statement.
        const QString key = table + QLatin1Char('|') + columns.join(QLatin1Char(','));
        auto it = m_statements.find(key);
        if (it == m_statements.end()) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            it = m_statements.emplace(key, QSqlQuery(QSqlDatabase::database(m_name, false))).first;
            // For that key, the statement prepared is INSERT INTO [Users] ([Username],
            // [UserLevel]) VALUES (?,?).
            it->second.prepare(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral("], [")), marks.join(QLatin1Char(','))));
        }
        return it->second;
    }

    QString m_name;
    QString m_error;
    std::map<QString, QSqlQuery> m_statements;
};

QString dateText(const QDateTime& moment)
{
    // Dates are stored as text to the second, without milliseconds. This is one of the forms
    // canonicalDate accepts.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString key18(const QDateTime& moment, int serial)
{
    // Clock keys, made unique for the demo by the trailing serial.
    return moment.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("%1").arg(serial % 10000, 4, 10, QLatin1Char('0'));
}

struct Counterparty {
    qint64 id;
    QString name;
};

void writeCertificate(const QString& path, const QString& certificate, const QString& part)
{
    QPdfWriter writer(path);
    writer.setTitle(certificate);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dpi, painter units are points, and the A4 page is about 595 by 842 of them. The frame
    // is 540 by 760, drawn from (30, 30).
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18, QFont::Bold));
    painter.drawText(QRect(40, 40, 520, 40), Qt::AlignLeft, QStringLiteral("AUTHORIZED RELEASE CERTIFICATE"));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    painter.drawText(QRect(40, 100, 520, 30), Qt::AlignLeft, QStringLiteral("Form Tracking Number: ") + certificate);
    painter.drawText(QRect(40, 130, 520, 30), Qt::AlignLeft, QStringLiteral("Part Number: ") + part);
    painter.drawText(QRect(40, 160, 520, 30), Qt::AlignLeft, QStringLiteral("Status/Work: NEW"));
    painter.drawRect(QRect(30, 30, 540, 760));
}

QImage partPicture(const QString& part, int hue)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // The background and the disc both take their tint from hue mod 360. Different hues make
    // pictures of different parts look different.
    image.fill(QColor::fromHsv(hue % 360, 40, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(hue % 360, 120, 170));
    painter.setPen(QPen(QColor(60, 60, 60), 3));
    painter.drawEllipse(QPoint(160, 105), 70, 70);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawEllipse(QPoint(160, 105), 28, 28);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    painter.drawText(QRect(0, 190, 320, 40), Qt::AlignCenter, part);
    painter.end();
    return image;
}

void writePicture(const QString& path, const QString& part, int hue)
{
    // Saved as JPEG at quality 85, whatever the suffix of path.
    partPicture(part, hue).save(path, "JPG", 85);
}

// The first item has its pictures in every kind the warehouse has kept over the
// years, and one whose file has since gone.
template <typename W> void writePictureKinds(W& escape, const QString& folder, const QString& part, int stkId)
{
    // A fixed hue of 200, so every picture kind of the first item shows the same image.
    const QImage image = partPicture(part, 200);
    // Rows store the drive-letter path. The files themselves go under folder, which
    // createDemoDatabases sets to the Z/Warehouse/Product Images folder below drivesFolder.
    const QString stored = QStringLiteral("Z:\\Warehouse\\Product Images\\") + part;
    auto file = [&](const QString& suffix) { return QDir(folder).filePath(part + suffix); };
    image.save(file(QStringLiteral(" side.bmp")), "BMP");
    writePackedDib(file(QStringLiteral(" plate.dib")), image);
    writeGif(file(QStringLiteral(" box.gif")), image);
    writeIcon(file(QStringLiteral(".ico")), image, false);
    writeIcon(file(QStringLiteral(".cur")), image, true);
    writeWindowsMetafile(file(QStringLiteral(" drawing.wmf")), qRgb(120, 160, 220));
    writeEnhancedMetafile(file(QStringLiteral(" drawing.emf")));
    // Eight rows for seven written files: " back.jpg" has no file, and " side.bmp " has a trailing
    // blank that the written name lacks.
    for (const char* suffix :
         {" side.bmp ", " plate.dib", " box.gif", ".ico", ".cur", " drawing.wmf", " drawing.emf", " back.jpg"})
        escape.insert("stkImages", {"stkId", "StkImgFilename"}, {stkId, stored + QString::fromLatin1(suffix)});
}

} // namespace

DemoOptions volumeOptions(const QDate& today)
{
    DemoOptions options;
    options.today = today;
    // This preset writes only database rows, because files is false.
    options.stockItems = 100000;
    // Seven in ten are of the kinds the browser lists: over 100,000 of them.
    options.documents = 145000;
    options.clients = 400;
    options.suppliers = 150;
    options.files = false;
    return options;
}

std::optional<QString> createDemoDatabases(const QString& folder, const QString& drivesFolder,
                                           const DemoOptions& options)
{
    // The only random source. Adding, removing or reordering any pick or between call shifts every
    // value drawn after it for the same seed.
    QRandomGenerator random(options.seed);
    // Uniform over the list, which must not be empty.
    auto pick = [&](const QStringList& list) { return list[int(random.bounded(quint32(list.size())))]; };
    // Both bounds are inclusive: between(1, 900) draws bounded(900), giving 0 to 899, and adds 1.
    auto between = [&](int low, int high) { return low + int(random.bounded(quint32(high - low + 1))); };

    QDir().mkpath(folder);
    // These folders stand for the W: and Z: drives named in stored paths, so a path in a row maps
    // to a file below drivesFolder.
    const QString certificateFolder = QDir(drivesFolder).filePath(QStringLiteral("W/Parts Cerificates/Current"));
    const QString ginClientsFolder = QDir(drivesFolder).filePath(QStringLiteral("W/Warehouse GIN Clients"));
    const QString pictureFolder = QDir(drivesFolder).filePath(QStringLiteral("Z/Warehouse/Product Images"));
    // Folders are created only when files are written. The goods-in folder gets a subfolder named
    // after the current year.
    if (options.files) {
        QDir().mkpath(certificateFolder);
        QDir().mkpath(pictureFolder);
        QDir().mkpath(QDir(ginClientsFolder).filePath(options.today.toString(QStringLiteral("yyyy"))));
        QDir().mkpath(QDir(drivesFolder).filePath(QStringLiteral("C/tmp")));
    }

    {
        // The braces end the Writer, and with it the commit, before the next database is built.
        Writer visualOffice(QDir(folder).filePath(kVisualOfficeFile), QStringLiteral("demo-voffice"));
        if (!visualOffice.ok())
            return visualOffice.error();
        // The Visual Office database carries no statements; one table keeps the file a database.
        visualOffice.ddl(QStringLiteral("CREATE TABLE qnrDemoInfo (Note TEXT)"));
        visualOffice.insert("qnrDemoInfo", {"Note"}, {QStringLiteral("QuinorERP demo")});
    }

    // Filled while the Escape database is built and read again for quotations and by the Lomag
    // block.
    std::vector<QString> partNumbers;
    std::vector<Counterparty> clients;
    std::vector<Counterparty> suppliers;
    {
        Writer escape(QDir(folder).filePath(kEscapeFile), QStringLiteral("demo-escape"));
        if (!escape.ok())
            return escape.error();
        // The DDL result is checked before any insert, so a schema error is reported instead of
        // the insert errors it would cause.
        escape.ddl(data::sqliteDdl(DatabaseKind::Escape));
        if (!escape.ok())
            return escape.error();

        const QStringList userColumns = {"Username", "UserPassword", "UserLevel"};
        // The first user name is stored with three trailing blanks. The password comes from
        // kDemoPassword.
        escape.insert("Users", userColumns, {QStringLiteral("Tomrik   "), QString(kDemoPassword), 1});
        escape.insert("Users", userColumns, {QStringLiteral("Maria"), QStringLiteral("aegean"), 2});
        escape.insert("Users", userColumns, {QStringLiteral("O'Brien"), QStringLiteral("shamrock"), 2});
        escape.insert("Users", userColumns, {QStringLiteral("Γιώργος"), QStringLiteral("1234"), 3});
        escape.insert("Users", userColumns, {QStringLiteral("Quinor"), QStringLiteral("Kvorn"), 1});

        const QStringList logColumns = {"LogId", "LogEpon", "LogAFM", "LogTel1", "logtype", "logactive"};
        // Each next id is 1001 to 1900 larger than the last, so ids rise and never repeat.
        qint64 nextLogId = 15072885938001;
        // Clients come first and suppliers after, in one loop, so both share the id sequence. The
        // names list is chosen by which side i falls on.
        for (int i = 0; i < options.clients + options.suppliers; ++i) {
            const bool client = i < options.clients;
            const QStringList& names = client ? kClientNames : kSupplierNames;
            QString name = names[i % names.size()];
            // Example: client i = 16 wraps to the first name and becomes "AEGEAN TECHNICS 2". With
            // 400 clients, supplier i = 400 becomes "AEROPARTS SUPPLY INC 51".
            if (i >= names.size())
                name += QStringLiteral(" %1").arg(i / names.size() + 1);
            const qint64 id = nextLogId;
            nextLogId += 1000 + between(1, 900);
            // Every eleventh counterparty (i % 11 == 10) is written inactive. logtype is 1 for a
            // client and 2 for a supplier.
            escape.insert("Logs", logColumns,
                          {id, name, QStringLiteral("BG%1").arg(100000000 + between(0, 899999999)),
                           QStringLiteral("+359 2 %1").arg(between(1000000, 9999999)), client ? 1 : 2,
                           (i % 11 == 10) ? 0 : 1});
            (client ? clients : suppliers).push_back({id, name});
        }

        for (const Currency& c : kCurrencies)
            escape.insert("Currencies", {"CurrId", "CurrCode"}, {c.id, QString::fromLatin1(c.code)});
        for (int i = 0; i < kCountries.size(); ++i)
            escape.insert("Countries", {"CountryId", "CountryDescr"}, {i + 1, kCountries[i]});
        for (int i = 0; i < kCities.size(); ++i)
            escape.insert("Cities", {"CityId", "CityDescr"}, {i + 1, kCities[i]});
        for (int i = 0; i < kCarriers.size(); ++i)
            escape.insert("SendTypes", {"SendTypeId", "SendTypeDescr"}, {i + 1, kCarriers[i]});

        const QStringList parastColumns = {"ParastType", "ParastLevel", "ParastTitle", "ParastCod"};
        for (const Kind& kind : kDocumentKinds) {
            const QString code = QString::fromUtf8(kind.code);
            // Warehouse kinds get level 3 and a code with a leading blank; the others get level 2.
            const bool warehouse = code.startsWith(QLatin1Char('W'));
            escape.insert(
                "parast", parastColumns,
                {1, warehouse ? 3 : 2, QString::fromUtf8(kind.title), warehouse ? QStringLiteral(" ") + code : code});
        }

        const QStringList addressColumns = {"LgAddrId",     "LogId",      "LgAddrName",        "LgAddrNumber",
                                            "LgAddrStreet", "LgAddrArea", "LgAddrZip",         "LgAddrTel1",
                                            "CityId",       "CountryId",  "qnrLgAdrrShortCode"};
        const QStringList warehouses = {"Sofia Airport Warehouse", "Plovdiv Bonded Store", "Athens Hangar 3"};
        int addressId = 1;
        for (int i = 0; i < warehouses.size(); ++i) {
            // Warehouse addresses use LogId 99999999999999 rather than a counterparty id. CityId
            // is 1, 7 and 2 (Sofia, Plovdiv, Athens) and CountryId is 1, 1 and 2.
            escape.insert("LgAddr", addressColumns,
                          {addressId++, qint64(99999999999999), warehouses[i], QString::number(10 + i),
                           QStringLiteral("Airport Road"), QStringLiteral("Cargo Area"), QStringLiteral("1540"),
                           QStringLiteral("+359 2 9370000"), i == 2 ? 2 : 1 + i * 6, i == 2 ? 2 : 1,
                           QStringLiteral("WH%1").arg(i + 1)});
        }
        // Every client gets one or two addresses, and the first is always named Head office.
        for (const Counterparty& c : clients) {
            const int extra = between(1, 2);
            for (int k = 0; k < extra; ++k) {
                // CountryId follows from the city: (city - 1) % 6 + 1, so city 7 gives 1 and city
                // 8 gives 2.
                const int city = between(1, int(kCities.size()));
                // Client addresses leave qnrLgAdrrShortCode null; only warehouses have one.
                escape.insert("LgAddr", addressColumns,
                              {addressId++, c.id, k == 0 ? QStringLiteral("Head office") : QStringLiteral("Hangar"),
                               QString::number(between(1, 120)), QStringLiteral("Industrial Street"),
                               QStringLiteral("Zone %1").arg(between(1, 9)), QString::number(between(1000, 9999)),
                               QStringLiteral("+30 210 %1").arg(between(1000000, 9999999)), city,
                               (city - 1) % int(kCountries.size()) + 1, QVariant()});
            }
        }

        const QStringList locationColumns = {"stkLocationID", "stkWHCodeID", "stkSubLocationID", "stkLocationName"};
        // Aisles, racks, shelves and bins; the first warehouse has the most.
        int locationId = 1;
        // Each aisle adds 1 + 2 × (1 + 3 × (1 + 2)) = 21 rows. That gives 63 for warehouse 1 and
        // 42 each for warehouses 2 and 3, or ids 1 to 147, well below the cage ids.
        for (int wh = 1; wh <= warehouses.size(); ++wh) {
            const int aisles = wh == 1 ? 3 : 2;
            for (int aisle = 1; aisle <= aisles; ++aisle) {
                const int aisleId = locationId++;
                escape.insert("qnrStockLocations", locationColumns,
                              {aisleId, wh, 0, QStringLiteral("Aisle %1").arg(aisle)});
                for (int rack = 1; rack <= 2; ++rack) {
                    const int rackId = locationId++;
                    escape.insert("qnrStockLocations", locationColumns,
                                  {rackId, wh, aisleId, QStringLiteral("Rack %1-%2").arg(aisle).arg(rack)});
                    for (int shelf = 1; shelf <= 3; ++shelf) {
                        const int shelfId = locationId++;
                        escape.insert(
                            "qnrStockLocations", locationColumns,
                            {shelfId, wh, rackId, QStringLiteral("Shelf %1-%2-%3").arg(aisle).arg(rack).arg(shelf)});
                        for (int bin = 1; bin <= 2; ++bin)
                            escape.insert("qnrStockLocations", locationColumns,
                                          {locationId++, wh, shelfId,
                                           QStringLiteral("Bin %1-%2-%3-%4").arg(aisle).arg(rack).arg(shelf).arg(bin)});
                    }
                }
            }
        }
        // Rows an old import left: a cage listed inside itself, and two locations
        // inside each other. The tree shows each once.
        const int cage = 900;
        // Parent 0 marks a top-level location. Id 900 also appears as its own child, and ids 901
        // and 902 each list the other as parent, with 901 written twice.
        escape.insert("qnrStockLocations", locationColumns, {cage, 1, 0, QStringLiteral("Quarantine cage")});
        escape.insert("qnrStockLocations", locationColumns, {cage, 1, cage, QStringLiteral("Quarantine cage")});
        escape.insert("qnrStockLocations", locationColumns, {cage + 1, 1, cage, QStringLiteral("Returns bay")});
        escape.insert("qnrStockLocations", locationColumns, {cage + 2, 1, cage + 1, QStringLiteral("Returns shelf")});
        escape.insert("qnrStockLocations", locationColumns, {cage + 1, 1, cage + 2, QStringLiteral("Returns bay")});
        const QStringList mainColumns = {"StkMainLocationNodeKey", "StkLocationId", "StkMainLocationDescription",
                                         "StkMainLocationSortCode", "StkMainLocationBarcode"};
        // Rows 1 and 2 go to node 1 and location "1", rows 3 and 4 to node 2 and location "2". The
        // barcode is zero-padded, as in "QNR-R0001".
        for (int i = 1; i <= 4; ++i)
            escape.insert("qnrStockLocationsMain", mainColumns,
                          {i <= 2 ? 1 : 2, QString::number(i <= 2 ? 1 : 2), QStringLiteral("Main rack %1").arg(i),
                           QStringLiteral("R%1").arg(i), QStringLiteral("QNR-R%1").arg(i, 4, 10, QLatin1Char('0'))});

        // Stock items.
        const QStringList stockColumns = {
            "Id",       "StkId",          "StkCod",       "StkFactoryCod", "StkKind",  "StkStock",  "StkActive",
            "stkPLU",   "stkComposition", "stkOrigin",    "stkPlace01",    "StkLine1", "StkLine2",  "StkLine3",
            "StkLine4", "stkWeight",      "stkNetWeight", "stkWidth",      "stkDepth", "stkHeight", "qnrHasDetails"};
        partNumbers.reserve(size_t(options.stockItems));
        for (int i = 0; i < options.stockItems; ++i) {
            // Example: i = 17 gives a drawn prefix and number plus "-17", and i = 3 gets "P" but
            // no index suffix. Items 1, 2 and 18 are then overwritten just below.
            QString part = i == 0 ? QStringLiteral("AA48110-2")
                                  : pick(kPartPrefixes) + QString::number(between(1, 99)) +
                                        (i % 3 == 0 ? QStringLiteral("P") : QString()) +
                                        (i >= 17 ? QStringLiteral("-%1").arg(i) : QString());
            // One part number kept as three stock items, the third inactive.
            if (i == 1 || i == 2 || i == 18)
                part = QStringLiteral("NAS1611-012");
            // partNumbers[i] belongs to StkId i + 1.
            partNumbers.push_back(part);
            const int kind = i % int(kDescriptions.size());
            // Every seventh item has no stock. The others hold quarter units from 0.25 to 1250.
            const double stock = (i % 7 == 0) ? 0.0 : between(1, 5000) / 4.0;
            // i % 19 == 18 makes item 18 inactive, the third holder of the shared part number. The
            // comma expressions still draw their random value before giving null, so the sequence
            // of draws is the same whether or not a field is null.
            escape.insert("Stock", stockColumns,
                          {i + 1, i + 1, QStringLiteral("ST%1").arg(i + 1, 6, 10, QLatin1Char('0')), part,
                           kDescriptions[kind], stock, (i % 19 == 18) ? 0 : 1, QStringLiteral("8803300000"),
                           QStringLiteral("9A991"),
                           // Some items were recorded without origin or weights.
                           i % 5 == 2 ? (pick(kCountries), QVariant()) : QVariant(pick(kCountries)),
                           QStringLiteral("A%1-S%2").arg(between(1, 3)).arg(between(1, 4)),
                           QStringLiteral("Condition: NE"), QStringLiteral("Shelf life: n/a"), QString(), QString(),
                           i % 5 == 2 ? (between(1, 900), QVariant()) : QVariant(between(1, 900) / 100.0),
                           i % 5 == 2 ? (between(1, 800), QVariant()) : QVariant(between(1, 800) / 100.0),
                           between(10, 400) / 10.0, between(10, 400) / 10.0, between(5, 200) / 10.0,
                           (i % 4 == 0) ? QVariant(1) : (i % 4 == 1 ? QVariant(0) : QVariant())});
            // With files enabled, even items below 40 get a JPEG and its stkImages row: 20
            // pictures.
            if (options.files && i < 40 && i % 2 == 0) {
                const QString file = QDir(pictureFolder).filePath(part + QStringLiteral(".jpg"));
                writePicture(file, part, i * 37);
                escape.insert(
                    "stkImages", {"stkId", "StkImgFilename"},
                    {i + 1, QStringLiteral("Z:\\Warehouse\\Product Images\\") + part + QStringLiteral(".jpg")});
            }
            if (options.files && i == 0)
                writePictureKinds(escape, pictureFolder, part, i + 1);
        }

        // Documents from the start of last year to the end of this month, with their lines.
        const QStringList moveColumns = {"MvId",          "LogId",         "MvDate",    "ParastCod",   "MvSeira",
                                         "MvArpar",       "MvParastTitle", "MvAitiol",  "MvEpon",      "MvTotal",
                                         "CurrExcRate",   "CurrId",        "CurrExcId", "CurrExcDate", "qnrCMR",
                                         "qnrDocDetails", "qnrQuote"};
        const QStringList lineColumns = {"Id",       "MvId",           "StkId",       "IoLine",   "IoStk1",
                                         "IoQuant1", "IoNetUnitPrice", "IoNetAmount", "IoDTotal", "logid"};
        // first is 1 January of last year and last is the final day of this month. span is the
        // number of days between them.
        const QDate first(options.today.year() - 1, 1, 1);
        const QDate last(options.today.year(), options.today.month(), options.today.daysInMonth());
        const qint64 span = first.daysTo(last);
        const QStringList ledgerColumns = {"MvId",       "LogId",        "LgMvDate",    "ParastCod",
                                           "LgMvAitiol", "LgMvSeira",    "LgMvNumber",  "LgMvCredit",
                                           "LgMvDebit",  "LgMvUpdtFrom", "LgMvCanceled"};
        qint64 nextMvId = 19031863733006;
        qint64 lineId = 1;
        // Each kind code numbers its documents from 1 on its own.
        std::map<QString, int> numbers;
        const int kindCount = int(std::size(kDocumentKinds));
        for (int i = 0; i < options.documents; ++i) {
            // Most documents are invoices and delivery notes; this month gets a share of its own.
            const int slot = i % 10;
            // Example: i = 12 has slot 2 and gets CINV. i = 15 has slot 5 and (15 / 10) % 2 = 1,
            // so it gets index 3, the Greek delivery note. i = 27 has slot 7 and gets 4 + 2 % 5 =
            // 6, which is WTR.
            const int kindIndex = slot < 3   ? 0
                                  : slot < 5 ? 1
                                  : slot < 7 ? 2 + (i / 10) % 2
                                             : 4 + (i / 10) % (kindCount - 4);
            const Kind& kind = kDocumentKinds[kindIndex];
            const QString code = QString::fromUtf8(kind.code);
            const bool purchase = code == QLatin1String("SINV") || code == QLatin1String("SQT");
            // Supplier and purchase kinds go to suppliers by i. All other kinds go to clients by i
            // × 7, which spreads consecutive documents over different clients.
            const Counterparty& party =
                purchase ? suppliers[size_t(i) % suppliers.size()] : clients[size_t(i * 7) % clients.size()];
            // Every fifth document falls on a random day of the current month. The rest fall
            // anywhere from first to last, as the random offset never exceeds span.
            const QDate day = (i % 5 == 0) ? QDate(options.today.year(), options.today.month(),
                                                   between(1, options.today.daysInMonth()))
                                           : first.addDays(between(0, int(span)));
            const QDateTime when(day,
                                 (i % 3 == 0) ? QTime(0, 0) : QTime(between(7, 19), between(0, 59), between(0, 59)));
            const Currency& currency = kCurrencies[i % 4 == 0 ? 2 : (i % 4 == 1 ? 0 : 1)];
            const qint64 mvId = nextMvId;
            nextMvId += 100 + between(1, 99);
            const int number = ++numbers[code];
            const int lines = between(1, 4);
            double total = 0;
            for (int l = 1; l <= lines; ++l) {
                // Lines may name any stock item, including inactive ones.
                const int stkId = between(1, options.stockItems);
                const double quantity = between(1, 40);
                const double price = between(50, 250000) / 100.0;
                total += quantity * price;
                // IoDTotal is the net amount × 1.2, and total adds up only the net amounts.
                escape.insert("stkMoves", lineColumns,
                              {lineId++, mvId, stkId, l, kDescriptions[(stkId - 1) % kDescriptions.size()], quantity,
                               price, quantity * price, quantity * price * 1.2, party.id});
            }
            const bool details = i % 3 != 0;
            // Some fields are left null by index: the total when i % 97 == 5, the rate when i % 89
            // == 7, and qnrCMR when i % 4 == 0. qnrDocDetails is 1 only for documents that get a
            // details row.
            escape.insert("Moves", moveColumns,
                          {mvId, party.id, dateText(when), code, QString::fromUtf8(kind.series),
                           QString::number(number), QString::fromUtf8(kind.title),
                           purchase ? QStringLiteral("Purchase of parts") : QStringLiteral("Sale of parts"), party.name,
                           (i % 97 == 5) ? QVariant() : QVariant(total),
                           (i % 89 == 7) ? QVariant() : QVariant(currency.rate), currency.id, currency.id,
                           dateText(when), (i % 4 == 0) ? QVariant() : QVariant(i % 4 == 1 ? 1 : 0),
                           details ? QVariant(1) : QVariant(),
                           (code == QLatin1String("CQT") && i % 2 == 0) ? QVariant(1) : QVariant()});
            // Only invoices reach the ledger. A sale is booked as debit and a purchase as credit,
            // and every fiftieth one (i % 50 == 3) is marked cancelled.
            if (code == QLatin1String("CINV") || code == QLatin1String("SINV")) {
                const bool sale = code == QLatin1String("CINV");
                escape.insert("LgMoves", ledgerColumns,
                              {mvId, party.id, dateText(when), code,
                               sale ? QStringLiteral("Sales invoice") : QStringLiteral("Purchase invoice"),
                               QString::fromUtf8(kind.series), QString::number(number), sale ? 0.0 : total,
                               sale ? total : 0.0, 1, (i % 50 == 3) ? QVariant(1) : QVariant()});
            }
            if (details) {
                // The details row is keyed by key18 with i as serial, so documents in the same
                // second still get different keys unless their i values match modulo 10000.
                escape.insert(
                    "qnrDocumentDetails",
                    {"detailsId", "MvId", "detailsDate", "SuppSO", "SuppQT", "QuinorQT", "InvoiceNumber", "MainCarrier",
                     "MainCarrierAWB", "QuoteDescrNotes"},
                    {key18(when, i), mvId, day.toString(QStringLiteral("yyyy-MM-dd")),
                     QStringLiteral("SO-%1").arg(1000 + i), QStringLiteral("SQ-%1").arg(500 + i),
                     QStringLiteral("%1").arg(120 + i), QString::number(number),
                     QStringLiteral("%1 (%2)").arg(kCarriers[i % kCarriers.size()]).arg(i % kCarriers.size() + 1),
                     QString::number(1000000000LL + i * 7919), QStringLiteral("Deliver to hangar gate")});
            }
        }
        // Payments and opening balances over several years for the account balance.
        for (size_t c = 0; c < clients.size() && c < 30; ++c) {
            // The first 30 clients get three receipts a year for nine years, ending with this
            // year, which makes at most 810 receipts.
            for (int year = options.today.year() - 8; year <= options.today.year(); ++year) {
                for (int k = 0; k < 3; ++k) {
                    // Days are limited to 1 to 28, so every drawn month has that day.
                    const QDateTime when(QDate(year, between(1, 12), between(1, 28)), QTime(12, 0));
                    const double amount = between(100, 90000) / 10.0;
                    // A receipt document of its own, as the package records payments.
                    const qint64 mvId = nextMvId;
                    // Receipt ids keep counting up from where the documents stopped.
                    nextMvId += 100;
                    escape.insert("Moves", moveColumns,
                                  {mvId, clients[c].id, dateText(when), QStringLiteral("PAY"), QStringLiteral("P"),
                                   QString::number(k + 1), QStringLiteral("Payment Receipt"),
                                   QStringLiteral("Payment received"), clients[c].name, amount, 1.0, 1, 1,
                                   dateText(when), QVariant(), 1, QVariant()});
                    // Receipts are booked as credit, with LgMvCanceled 0.
                    escape.insert("LgMoves", ledgerColumns,
                                  {mvId, clients[c].id, dateText(when), QStringLiteral("PAY"),
                                   QStringLiteral("Payment received"), QStringLiteral("P"), QString::number(k + 1),
                                   amount, 0.0, 1, QVariant(0)});
                }
            }
        }

        // Quotations in all eleven statuses.
        const QStringList quoteColumns = {"QuoteId",        "QuoteDate",     "QuoteSynalType", "QuoteNumber",
                                          "QuoteSinquence", "QuoteSynalto",  "QuoteSynalFrom", "QuoteDescr",
                                          "QuoteDetails",   "QuoteComments", "quotestatus",    "QuoteStatusId"};
        int clientNumber = 0;
        int supplierNumber = 0;
        // 44 quotations, so each of the 11 statuses is used four times.
        for (int i = 0; i < 44; ++i) {
            const int status = i % 11;
            // i % 3 == 0 gives 15 supplier quotations and the remaining 29 go to clients. These
            // are the final counters written to qnrQuotationNumbers.
            const bool client = i % 3 != 0;
            const Counterparty& party =
                client ? clients[size_t(i) % clients.size()] : suppliers[size_t(i) % suppliers.size()];
            // Dates run every three days, from 132 days ago up to 3 days ago. Times start at 09:00
            // and grow by 61 seconds for each quotation.
            const QDateTime when(options.today.addDays(-3 * (44 - i)), QTime(9, 0).addSecs(i * 61));
            const QString quoteId = key18(when, i);
            escape.insert(
                "qnrQuotation", quoteColumns,
                {quoteId, when.date().toString(QStringLiteral("yyyy-MM-dd")), client ? 1 : 0,
                 QString::number(client ? ++clientNumber : ++supplierNumber),
                 QStringLiteral("/%1").arg(when.date().year() % 100),
                 QStringLiteral("%1 (%2)").arg(party.name).arg(party.id), QString(),
                 QStringLiteral("%1 x %2").arg(between(1, 20)).arg(partNumbers[size_t(i) % partNumbers.size()]),
                 QStringLiteral("Need CoC and EASA Form 1.\nDelivery to Sofia."), QString(),
                 QString::fromLatin1(kStatuses[status]), status});
            // Every fourth quotation gets a file row whose Id is the quotation id itself, 11 rows
            // in all.
            if (i % 4 == 0) {
                // A request document attached to the quotation.
                escape.insert("qnrFiles",
                              {"Id", "FileTypeID", "FileType", "Date", "QuoteId", "FileDescr", "FileName", "FilePath"},
                              {quoteId, QStringLiteral("1"), QStringLiteral("Quotation Documents"), dateText(when),
                               quoteId, QStringLiteral("Client request"), QStringLiteral("RFQ-%1.pdf").arg(i),
                               QStringLiteral("W:\\Quotations\\RFQ-%1.pdf").arg(i)});
            }
            if (i % 2 == 0) {
                // The supplier row key is taken five seconds after the quotation's time, so it
                // differs from quoteId.
                escape.insert(
                    "qnrQuotationSuppliers", {"SupplierId", "QuoteId", "LogId", "SupplierName", "QuotationNumber"},
                    {key18(when.addSecs(5), i), quoteId, QString::number(suppliers[size_t(i) % suppliers.size()].id),
                     suppliers[size_t(i) % suppliers.size()].name,
                     QStringLiteral("%1-3/%2").arg(40 + i).arg(when.date().year() % 100)});
            }
        }
        escape.insert("qnrQuotationNumbers", {"Id", "ClientQNum", "ClientQSymbol", "SupplierQNum", "SupplierQSymbol"},
                      {1, clientNumber, QStringLiteral("QC"), supplierNumber, QStringLiteral("QS")});
        // One tracking row for each of the first three carriers.
        for (int i = 0; i < 3; ++i)
            escape.insert(
                "qnrCarrierTrackingURL", {"fwTrackID", "fwCarrierName", "fwCarrierTrackURL"},
                {key18(QDateTime(options.today.addDays(-30 + i), QTime(10, 0)), i), kCarriers[i],
                 QStringList{"https://www.dhl.com/en/express/tracking.html?AWB=",
                             "https://www.fedex.com/fedextrack/?trknbr=", "https://www.ups.com/track?tracknum="}[i]});
        if (!escape.ok())
            return escape.error();
    }

    {
        Writer lomag(QDir(folder).filePath(kLomagFile), QStringLiteral("demo-lomag"));
        if (!lomag.ok())
            return lomag.error();
        lomag.ddl(data::sqliteDdl(DatabaseKind::Lomag));
        const QStringList itemColumns = {"LgItemId",     "LgPartNum",   "LgWarehouse", "LgDescr", "LgEscCode",
                                         "LgAltPartNum", "LgBGLang",    "LgUM",        "LgVatID", "LgOrigin",
                                         "LgTarrif",     "LgCondition", "LgECCN"};
        // At most 3000 items. Their part numbers are the first entries of partNumbers, so
        // stockItems must be at least 1.
        const int items = std::min(options.stockItems, 3000);
        for (int i = 0; i < items; ++i) {
            const QString part = partNumbers[size_t(i)];
            lomag.insert("qnrLgItems", itemColumns,
                         {i + 1, part, (i % 3 == 0) ? 10 : 20, kDescriptions[i % kDescriptions.size()],
                          QStringLiteral("ST%1").arg(i + 1, 6, 10, QLatin1Char('0')), QString(),
                          QStringLiteral("Резервна част"), QStringLiteral("EA"), QStringLiteral("20"), pick(kCountries),
                          QStringLiteral("8803300000"), QStringLiteral("NE"), QStringLiteral("9A991")});
        }
        // Items the warehouse received that the business package does not know yet.
        for (int k = 0; k < 3; ++k)
            lomag.insert("qnrLgItems", itemColumns,
                         {items + k + 1, QStringLiteral("LG-90210-%1").arg(k + 1), 10,
                          QStringLiteral("SPACER, BUSHING"), QString(), QString(), QStringLiteral("Втулка"),
                          QStringLiteral("EA"), QStringLiteral("20"), QStringLiteral("US"),
                          QStringLiteral("8803300000"), QStringLiteral("OH"), QStringLiteral("EAR99")});
        // Goods-in notes with their certificates; a few certificate files are missing on purpose.
        const QStringList lineColumns = {"GINID",          "Nr",          "Part_Number",        "Nazwa",
                                         "Ilosc",          "Numer_Serii", "Certificate_Number", "Batch_Number",
                                         "Sales_Order_Num"};
        int certificates = 0;
        for (int g = 1; g <= 24; ++g) {
            // 24 weekly notes, from 23 weeks ago up to today, with ids 15531 to 15554.
            const QDate day = options.today.addDays(-7 * (24 - g));
            const int ginId = 15530 + g;
            // The client is chosen by note number, so clients must not be empty.
            const Counterparty& client = clients[size_t(g) % clients.size()];
            lomag.insert("qnrGoodsInNotes", {"GINID", "GINDate", "GINNumber", "ClientName"},
                         {ginId, day.toString(QStringLiteral("yyyy-MM-dd")),
                          QStringLiteral("GIN%1/%2 - VUZA").arg(g).arg(day.year() % 100, 2, 10, QLatin1Char('0')),
                          client.name});
            const int lines = between(2, 6);
            for (int n = 1; n <= lines; ++n) {
                const QString part = partNumbers[size_t(between(0, items - 1))];
                const QString certificate = QStringLiteral("CERT-%1-%2").arg(ginId).arg(n);
                lomag.insert("qnrGoodsInLines", lineColumns,
                             {ginId, n, part, kDescriptions[n % kDescriptions.size()], double(between(1, 50)),
                              QStringLiteral("SN%1").arg(between(10000, 99999)), certificate,
                              QStringLiteral("B%1").arg(between(100, 999)), QStringLiteral("SO-%1").arg(2000 + g)});
                // The counter advances only when files are written, and every ninth certificate is
                // left without a file.
                if (options.files && (++certificates % 9) != 0)
                    writeCertificate(QDir(certificateFolder).filePath(certificate + QStringLiteral(".pdf")),
                                     certificate, part);
            }
        }
        // Notes whose contents fill one page, exactly one, one and a line, and five;
        // the small one has a damaged and an encrypted certificate.
        const int sizes[] = {3, 44, 45, 46, 200};
        // Five more notes, ids 15555 to 15559, dated from five days ago up to yesterday.
        for (int k = 0; k < 5; ++k) {
            const int g = 25 + k;
            const int ginId = 15530 + g;
            const QDate day = options.today.addDays(-5 + k);
            lomag.insert("qnrGoodsInNotes", {"GINID", "GINDate", "GINNumber", "ClientName"},
                         {ginId, day.toString(QStringLiteral("yyyy-MM-dd")),
                          QStringLiteral("GIN%1/%2 - VUZA").arg(g).arg(day.year() % 100, 2, 10, QLatin1Char('0')),
                          clients[size_t(g) % clients.size()].name});
            for (int n = 1; n <= sizes[k]; ++n) {
                const QString part = partNumbers[size_t(between(0, items - 1))];
                const QString certificate = QStringLiteral("CERT-%1-%2").arg(ginId).arg(n);
                lomag.insert("qnrGoodsInLines", lineColumns,
                             {ginId, n, part, kDescriptions[n % kDescriptions.size()], double(between(1, 50)),
                              QStringLiteral("SN%1").arg(between(10000, 99999)), certificate,
                              QStringLiteral("B%1").arg(between(100, 999)), QStringLiteral("SO-%1").arg(2100 + g)});
                if (!options.files)
                    continue;
                const QString file = QDir(certificateFolder).filePath(certificate + QStringLiteral(".pdf"));
                if (k == 0 && n == 2)
                    writeDamagedPdf(file);
                else if (k == 0 && n == 3) {
                    writeCertificate(file, certificate, part);
                    encryptPdf(file, "quinor");
                } else if ((++certificates % 9) != 0)
                    writeCertificate(file, certificate, part);
            }
        }
        if (!lomag.ok())
            return lomag.error();
    }
    // Reached only when all three databases were built without a recorded error.
    return std::nullopt;
}

} // namespace qnr::demo
