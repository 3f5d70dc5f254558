#pragma once

#include "MovesStore.h"

#include <AppContext.h>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace qnr {
class DatePicker;
class ReportListView;
} // namespace qnr

namespace qnr::documents {

// Page "Document Moves Control" of the documents browser: the mode, the kinds,
// the period and the list of documents.
class MovesListPage : public QWidget {
    Q_OBJECT
public:
    MovesListPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent = nullptr);

    ReportListView* documentsList() const { return m_documents; }
    QString lastStatement() const { return m_lastStatement; }
    // The label under the list: "LogId MvId" of the clicked row.
    void showSelection(const QString& logId, const QString& mvId);

    // The warehouse kinds of the combo (FillDocuments).
    void FillDocuments();

public Q_SLOTS:
    void FillMoves();
    void cmdToday_Click();
    void cmdThisMonth_Click();
    void cmdThisYear_Click();
    void cmbDocuments_LostFocus();

Q_SIGNALS:
    void documentClicked(int row);
    void documentDoubleClicked(int row);
    void menuRequested(const QPoint& globalPosition);

private:
    void buildKindsFrame();
    QWidget* buildWarehouseFrame();
    QWidget* buildPeriodFrame();
    void setPeriod(const DatePeriod& period);
    void selectLastWithoutDetails();

    AppContext& m_context;
    ProcedureTrap& m_trap;
    MovesStore m_store;
    QRadioButton* m_optWarehouse;
    QRadioButton* m_optAll;
    QGroupBox* m_kindsFrame;
    QCheckBox* m_chkSales;
    QCheckBox* m_chkDelivery;
    QCheckBox* m_chkPurchase;
    QComboBox* m_cmbDocuments;
    QLabel* m_lblCode;
    QLabel* m_lblTitle;
    DatePicker* m_from;
    DatePicker* m_to;
    ReportListView* m_documents;
    QLabel* m_lblSelected;
    QString m_lastStatement;
};

} // namespace qnr::documents
