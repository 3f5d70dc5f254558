#pragma once

#include "DbError.h"

#include <expected>
#include <utility>

namespace qnr::data {

// A value, or the database error that stopped it. Success reads as success:
// `if (auto rows = store.load()) use(*rows); else report(rows.error());`
template <typename T = void> using Result = std::expected<T, DbError>;

inline std::unexpected<DbError> failure(DbError error)
{
    return std::unexpected<DbError>(std::move(error));
}

// Rows an update or delete touched; zero is no success when the user is to be told
// that a row was changed.
inline Result<int> requireRows(Result<int> touched, const QString& whatWasMissing)
{
    if (touched && *touched == 0)
        return failure(DbError::nothingChanged(whatWasMissing));
    return touched;
}

} // namespace qnr::data
