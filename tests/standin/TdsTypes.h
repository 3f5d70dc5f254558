#pragma once

// Column and parameter types as SQL Server sends and receives them, the values the
// stand-in moves between the wire and its embedded engine, and the two code pages
// of the databases it models.

#include "TdsWire.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

namespace standin {

enum class CodePage { Latin1, Greek };

// The five collation bytes of a database: Latin1_General_CI_AS or Greek_CI_AS.
QByteArray collationBytes(CodePage page);
CodePage codePageOf(const QByteArray& collation);
// Text as a varchar of the code page holds it: what the page lacks becomes "?".
QByteArray encode(const QString& text, CodePage page);
QString decode(const QByteArray& bytes, CodePage page);
inline QString throughCodePage(const QString& text, CodePage page)
{
    return decode(encode(text, page), page);
}

// A value as the embedded engine holds it.
struct Null {};
using Value = std::variant<Null, qint64, double, QString, QByteArray>;

enum class Wire {
    Int,      // INTN 1, 2, 4 or 8
    Bit,      // BITN
    Float,    // FLTN 8
    Decimal,  // DECIMALN
    DateTime, // DATETIMN 8
    Date,     // DATEN
    NVarChar, // NVARCHAR(n), or (max) when size is 0
    VarChar,  // BIGVARCHAR(n) in the database's code page, or (max)
    VarBinary // BIGVARBINARY(max)
};

struct ColumnType {
    Wire wire = Wire::NVarChar;
    int size = 0; // bytes of an integer; characters of a text (0: max)
    int precision = 0;
    int scale = 0;
    QString declaration() const; // as T-SQL spells it
};

// Whether every value of a column can go out as `type`.
bool fits(const ColumnType& type, const Value& value);
// One value of a ROW token.
void writeValue(Writer& w, const ColumnType& type, const Value& value, CodePage page);
// The TYPE_INFO of a column.
void writeTypeInfo(Writer& w, const ColumnType& type, CodePage page);

// A parameter of an RPC as it came: its declared type and its value, already in
// the engine's form (dates as "yyyy-MM-dd HH:mm:ss[.zzz]" text).
struct Param {
    QString name;
    QString declaration; // "nvarchar(5)", "int", "datetime2(3)", ...
    bool output = false;
    bool isText = false;     // nvarchar or varchar: may need a date conversion
    bool isDateTime = false; // a typed date/time value
    Value value;
};
Param readParam(Reader& r);

// Dates of the engine's text form.
QString storageText(const QDateTime& moment, bool dateOnly);
// SQL Server's datetime keeps 1/300 s: .999 becomes the next second.
QDateTime roundToDatetime(const QDateTime& moment);

} // namespace standin
