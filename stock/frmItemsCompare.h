#pragma once

#include "ItemComparison.h"

#include <AppContext.h>

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qnr::stock {

// "Items Database Update": a Lomag item beside the Escape stock item with its part
// number, the values that differ marked; "<" and ">" step through the Lomag list
// it was opened from. Nothing is written.
class frmItemsCompare : public QWidget {
    Q_OBJECT
public:
    frmItemsCompare(AppContext& context, const StockStore& store, std::vector<LomagItem> items, int row,
                    QWidget* parent = nullptr);

    int row() const { return m_row; }
    QLineEdit* escapeBox(int field) const { return m_escape[size_t(field)]; }
    QLineEdit* lomagBox(int field) const { return m_lomag[size_t(field)]; }
    bool marked(int field) const { return m_marked[size_t(field)]; }

public Q_SLOTS:
    void Form_Load();
    void cmdPrevious_Click();
    void cmdNext_Click();

private:
    AppContext& m_context;
    ProcedureTrap m_trap;
    StockStore m_store;
    std::vector<LomagItem> m_items;
    int m_row;
    std::array<QLineEdit*, kCompareFields> m_escape{};
    std::array<QLineEdit*, kCompareFields> m_lomag{};
    std::array<bool, kCompareFields> m_marked{};
    QLabel* m_position;
    QPushButton* m_previous;
    QPushButton* m_next;
};

} // namespace qnr::stock
