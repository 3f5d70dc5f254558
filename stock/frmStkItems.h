#pragma once

#include "frmItemsCompare.h"
#include "StockStore.h"
#include "StockStores.h"

#include <AppContext.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QStandardItemModel;
class QStatusBar;
class QTabWidget;

namespace qnr {
class CandyButton;
class DatePicker;
class ReportListView;
} // namespace qnr

namespace qnr {
class TaskBar;
}

namespace qnr::stock {

// The stock items window: items found by part number or description, all of
// them or 150 at random; an item's details, pictures and label; the certificates
// of a goods-in note; and the Lomag items beside their Escape matches.
class frmStkItems : public QWidget {
    Q_OBJECT
public:
    enum Page { ListPage = 0, DetailsPage = 1, SerialPage = 2, Tab3 = 3 };

    frmStkItems(AppContext& context, const StockStores& stores, QWidget* parent = nullptr);
    ~frmStkItems() override;

    QTabWidget* pages() const { return m_pages; }
    ReportListView* itemsList() const { return m_items; }
    ReportListView* lomagList() const { return m_lomag; }
    ReportListView* escapeList() const { return m_escape; }
    QStandardItemModel* pictures() const { return m_pictureModel; }
    QString panelText(int panel) const; // 1-based
    QString lastStatement() const { return m_lastStatement; }
    frmItemsCompare* comparison() const { return m_compare; }
    // True while long work (loading pictures) runs.
    bool busy() const;

public Q_SLOTS:
    void FillAllStockItems();
    void FillRandomStockItems();
    void SearchStockItems();
    void chkAllItems_Click();
    void lvListItems_Click(int row);
    void lvListItems_DblClick(int row);
    void Check4ItemRecords();
    void Search4Certs();
    // Pictures
    void addMe(const QString& path);
    // The pictures added in the order given, away from the window's thread.
    void addPictures(const QStringList& paths);
    void Command9_Click();
    void Command10_Click();
    void Command8_Click();
    // Attachments
    void Command4_Click();
    // The label
    void RptStockItemLabel_2();
    // The Lomag comparison
    void Command5_Click();
    void Command7_Click();
    void lvLomag_Click(int row);
    void lvLomag_DblClick(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchArea();
    void searchInEscape(bool sayWhenNone);
    QWidget* buildListPage();
    QWidget* buildDetailsPage();
    QWidget* buildStockLinesTab();
    // The item's locations in Escape, with their update and save commands.
    QWidget* buildLocationsFrame(QWidget* page);
    QWidget* buildMiscellaneousTab();
    QWidget* buildFilesTab();
    QWidget* buildImagesTab();
    QWidget* buildSerialPage();
    QWidget* buildTab3();
    enum class Fill { All, Random, Search };
    void fill(const QString& statement, Fill kind, int attempt = 1);
    void showListing(data::Result<Listing> listing, const QString& statement, Fill kind, int attempt);
    void setPanel(int panel, const QString& text);
    bool itemChosen();
    void showPicture(const QString& key, const QImage& image, const QString& caption);

    AppContext& m_context;
    ProcedureTrap m_trap;
    StockStore m_store;
    QString m_lastStatement;
    std::vector<LomagItem> m_lomagItems;

    QTabWidget* m_pages;
    QLineEdit* m_partNumber;
    QLineEdit* m_description;
    QCheckBox* m_allItems;
    QProgressBar* m_progress;
    QLabel* m_progressLabel;
    ReportListView* m_items;
    ReportListView* m_certificates;
    QComboBox* m_notes;
    QStatusBar* m_statusBar;
    TaskBar* m_task;
    QList<QLabel*> m_panels;
    // Item details
    QLineEdit* m_txtPartNumber;
    QLineEdit* m_txtDescription;
    QLineEdit* m_txtBarcode;
    QLineEdit* m_txtTarrif;
    QLineEdit* m_txtECCN;
    QLineEdit* m_txtOrigin;
    QLabel* m_lblStock;
    QHBoxLayout* m_labelRow;
    QList<QLineEdit*> m_stkLines;
    QLineEdit* m_txtLogisticsLocation;
    QLineEdit* m_txtWeight;
    QLineEdit* m_txtNetWeight;
    QLineEdit* m_txtDimW;
    QLineEdit* m_txtDimD;
    QLineEdit* m_txtDimH;
    QTabWidget* m_detailsTabs;
    // Attachments
    QLineEdit* m_fileDescription;
    QLineEdit* m_certNumber;
    QComboBox* m_certKind;
    DatePicker* m_certDate;
    ReportListView* m_attachments;
    // Pictures
    QListView* m_pictureView;
    QStandardItemModel* m_pictureModel;
    // Tab 3
    ReportListView* m_lomag;
    ReportListView* m_escape;
    QProgressBar* m_progress2;
    QPointer<frmItemsCompare> m_compare;
    // A click on a Lomag row searches once a double-click can no longer come: the
    // search's "Not Matching Records" box would swallow the second click.
    QTimer* m_lomagClick = nullptr;
};

} // namespace qnr::stock
