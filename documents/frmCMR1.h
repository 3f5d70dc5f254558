#pragma once

#include "CmrForm.h"
#include "DocumentStores.h"

#include <AppContext.h>

#include <QHash>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QSvgRenderer;

namespace qnr::documents {

// One band of the consignment note: its picture with the fields laid over the
// boxes, scaled with the window.
class CmrPage : public QWidget {
    Q_OBJECT
public:
    CmrPage(int page, QWidget* parent = nullptr);

    int page() const { return m_page; }
    QWidget* field(const QString& name) const { return m_fields.value(name); }
    // The values of this band's fields into the note, and back.
    void collect(CmrNote& note) const;
    void show(const CmrNote& note);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF formArea() const;

    int m_page;
    QSvgRenderer* m_form;
    QHash<QString, QWidget*> m_fields;
};

// "CMR Form 2": sender's instructions, documents, goods, weight, volume, dangerous goods.
class frmCMR2 : public CmrPage {
    Q_OBJECT
public:
    explicit frmCMR2(QWidget* parent = nullptr);
};

// "CMR Form 3": agreements, charges, particulars, place and date, signatures.
class fmrCMR3 : public CmrPage {
    Q_OBJECT
public:
    explicit fmrCMR3(QWidget* parent = nullptr);
};

// The CMR consignment note: its three pages one after the other ("Next -->",
// "<-- Back"), filled by hand or from a document of the browser, printed, shown or
// saved as PDF; a note printed for a document marks it as having its CMR.
class frmCMR1 : public QWidget {
    Q_OBJECT
public:
    frmCMR1(AppContext& context, const DocumentStores& stores, QWidget* parent = nullptr);

    int currentPage() const; // 1..3
    CmrPage* page(int number) const;
    CmrNote note() const;
    void setNote(const CmrNote& note);

public Q_SLOTS:
    // Fills the note from the document: sender, consignee, carrier, goods.
    bool fillFromDocument(const QString& mvId);
    void cmdNext_Click();
    void cmdBack_Click();
    bool cmdPrint_Click();
    bool cmdPdf_Click();
    void cmdPreview_Click();

Q_SIGNALS:
    // The note of this document went to paper or PDF and the document is marked.
    void cmrPrinted(const QString& mvId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int number);
    // Said before anything is printed: boxes whose text would be cut even in the
    // smallest type. False when the user stops there.
    bool allFitsOrGoOn();
    void printed();
    void BkColor(QWidget* focused);

    AppContext& m_context;
    ProcedureTrap m_trap;
    CmrStore m_store;
    QString m_mvId;
    QStackedWidget* m_pages;
    QLabel* m_document;
};

} // namespace qnr::documents
