#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace qnr {
class DatePicker;
class ReportListView;
} // namespace qnr

namespace qnr::quotations {

// The quotations browser's "View of Quotation" page, laid out: the quotation's
// fields and status on the left; on the right its suppliers, with their commands
// and the documents menu of a supplier line, and the Escape client quotations of a
// period; the status bar below. The window connects the commands and fills it.
class QuotationViewPage : public QWidget {
    Q_OBJECT
public:
    explicit QuotationViewPage(QWidget* parent = nullptr);

    QLineEdit* date;
    QLineEdit* qNum;
    QLineEdit* requestFrom;
    QLineEdit* description;
    QPlainTextEdit* details;
    QPlainTextEdit* comments;
    QLabel* currentStatus;
    QComboBox* status;
    QPushButton* update;
    // Suppliers
    QComboBox* supplier;
    QLabel* supplierId;
    QLabel* supplierName;
    QPushButton* addSupplier;
    ReportListView* suppliers;
    QPushButton* deleteSupplier;
    QPushButton* deleteOldSuppliers;
    QPushButton* saveSuppliers;
    QPushButton* addSupplierFile;
    QPushButton* saveSupplierFiles;
    // A supplier line's documents, on its context menu.
    QMenu* documentsMenu;
    QAction* addDocument;
    // ESC Quotations
    DatePicker* escFrom;
    DatePicker* escTo;
    QPushButton* thisPeriod;
    ReportListView* escMoves;
    // The status bar
    QLabel* panel1;
    QLabel* panel2;

private:
    QLayout* makeFields();
    QWidget* makeSuppliersPage();
    QWidget* makeEscapePage();
    QStatusBar* makeStatusBar();
};

} // namespace qnr::quotations
