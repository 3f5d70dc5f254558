/*
 * Shows one Lomag item beside the Escape stock item found for it, twelve read-only fields per
 * side, and lets the user step through the Lomag list. The constructor builds the grid and buttons
 * and then calls Form_Load, which does all the filling. Form_Load reads the current row, looks up
 * the Escape item through the store under the procedure trap, marks the fields that differ and
 * colours both sides. The previous and next slots only move m_row within range and call Form_Load
 * again, so everything shown always follows m_row.
 */
#include "frmItemsCompare.h"

#include <Forms.h>
#include <WorkingWindow.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qnr::stock {

namespace {

// The three tables share one order: index i gives the caption, the Escape box name and the Lomag
// box name for grid row i + 1, so an entry added to one must be added to the others at the same
// place.
const char* const kCaptions[kCompareFields] = {"Part Number",
                                               "Description",
                                               "Description BG Lang",
                                               "Esc Item Code",
                                               "Alternative Part Number",
                                               "Country of Origin",
                                               "Tarrif Code",
                                               "ECCN",
                                               "Condition",
                                               "Certificate",
                                               "Unit Measure",
                                               "Vat"};
const char* const kEscapeNames[kCompareFields] = {"txtEscPartNumber", "txtEscDescr",  "txtEscDescrBG", "txtEscStkCode",
                                                  "txtEscAltPN",      "txtEscOrigin", "txtEscTarrif",  "txtEscECCN",
                                                  "txtEscCondition",  "txtEscCert",   "txtEscUM",      "txtEscVAT"};
const char* const kLomagNames[kCompareFields] = {"txtLgPartNumber", "txtLgDescr",  "txtLgDescrBG", "txtLgEscStkCode",
                                                 "txtLgAltPN",      "txtLgOrigin", "txtLgTarrif",  "txtLgECCN",
                                                 "txtLgCondition",  "txtLgCert",   "txtLgUM",      "txtLogVat"};

} // namespace

frmItemsCompare::frmItemsCompare(AppContext& context, const StockStore& store, std::vector<LomagItem> items, int row,
                                 QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmItemsCompare")))
    , m_store(store)
    , m_items(std::move(items))
    , m_row(row)
{
    setObjectName(QStringLiteral("frmItemsCompare"));
    setWindowTitle(QStringLiteral("Items Database Update"));
    setDesignedSize(this, 10875, 11595);

    auto* grid = new QGridLayout;
    QFont heading = font();
    heading.setBold(true);
    auto* escapeHeading = makeLabel(this, QStringLiteral("Escape"), QStringLiteral("lblEscape"));
    auto* lomagHeading = makeLabel(this, QStringLiteral("Lomag"), QStringLiteral("lblLomag"));
    escapeHeading->setFont(heading);
    lomagHeading->setFont(heading);
    grid->addWidget(escapeHeading, 0, 1);
    grid->addWidget(lomagHeading, 0, 2);
    // Row 0 holds the headings, so field i sits on row i + 1, with its caption in column 0, the
    // Escape value in column 1 and the Lomag value in column 2.
    for (int i = 0; i < kCompareFields; ++i) {
        grid->addWidget(makeLabel(this, QString::fromLatin1(kCaptions[i])), i + 1, 0);
        m_escape[size_t(i)] = makeLineEdit(this, QString::fromLatin1(kEscapeNames[i]));
        m_lomag[size_t(i)] = makeLineEdit(this, QString::fromLatin1(kLomagNames[i]));
        m_escape[size_t(i)]->setReadOnly(true);
        m_lomag[size_t(i)]->setReadOnly(true);
        grid->addWidget(m_escape[size_t(i)], i + 1, 1);
        grid->addWidget(m_lomag[size_t(i)], i + 1, 2);
    }
    // Equal stretch keeps the Escape and Lomag columns the same width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // The Escape stock table belongs to the business package: these two stay
    // without behaviour here.
    auto* addNew = makeButton(this, QStringLiteral("Escape Add New"), QStringLiteral("cmdEscAddNew"));
    auto* update = makeButton(this, QStringLiteral("Escape Update"), QStringLiteral("cmdEscUpdate"));
    addNew->setEnabled(false);
    update->setEnabled(false);
    m_previous = makeButton(this, QStringLiteral("<"), QStringLiteral("cmdPrevious"));
    m_next = makeButton(this, QStringLiteral(">"), QStringLiteral("cmdNext"));
    connect(m_previous, &QPushButton::clicked, this, &frmItemsCompare::cmdPrevious_Click);
    connect(m_next, &QPushButton::clicked, this, &frmItemsCompare::cmdNext_Click);
    m_position = makeLabel(this, QString(), QStringLiteral("lblPosition"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addNew);
    buttons->addWidget(update);
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_position);
    buttons->addWidget(m_next);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    // Called last because it uses the boxes, the position label and both step buttons, which must
    // exist by then.
    Form_Load();
}

void frmItemsCompare::Form_Load()
{
    // A row outside the list, such as -1 or any row of an empty list, leaves both sides blank and
    // both step buttons disabled.
    const bool valid = m_row >= 0 && m_row < int(m_items.size());
    m_previous->setEnabled(valid && m_row > 0);
    m_next->setEnabled(valid && m_row + 1 < int(m_items.size()));
    // Shown one-based, so row 0 of five items reads "1 / 5".
    m_position->setText(valid ? QStringLiteral("%1 / %2").arg(m_row + 1).arg(m_items.size()) : QString());
    ItemFields lomag;
    ItemFields escape;
    if (valid) {
        lomag = lomagFields(m_items[size_t(m_row)]);
        // The lookup key is Lomag field 3, the item code; only the first returned row is used, and
        // a failed check or a missing result leaves the Escape side empty.
        if (auto rows = m_trap.check(QStringLiteral("Form_Load"), m_store.escapeItem(lomag[3])); rows && *rows)
            escape = escapeFields((*rows)->row(0));
    }
    // The Escape item counts as found when its part number or its item code is non-empty;
    // otherwise nothing is marked, because every field would differ from an empty side.
    const bool found = !escape[0].isEmpty() || !escape[3].isEmpty();
    m_marked = found ? differences(escape, lomag) : std::array<bool, kCompareFields>{};
    for (int i = 0; i < kCompareFields; ++i) {
        m_escape[size_t(i)]->setText(escape[size_t(i)]);
        m_lomag[size_t(i)]->setText(lomag[size_t(i)]);
        // Cursor at 0 so long values show their beginning.
        m_escape[size_t(i)]->setCursorPosition(0);
        m_lomag[size_t(i)]->setCursorPosition(0);
        // Unmarked fields get an empty style and tooltip, which clears the marks left by the
        // previous row.
        const QString style = m_marked[size_t(i)] ? QStringLiteral("background-color: rgb(255, 221, 170);") : QString();
        const QString tip = m_marked[size_t(i)] ? QStringLiteral("Differs between Escape and Lomag") : QString();
        for (QLineEdit* box : {m_escape[size_t(i)], m_lomag[size_t(i)]}) {
            box->setStyleSheet(style);
            box->setToolTip(tip);
        }
    }
    // The hint appears only for a valid row with no Escape match, so an empty list shows no
    // message.
    m_escape[0]->setPlaceholderText(valid && !found ? QStringLiteral("no Escape item with this item code") : QString());
}

void frmItemsCompare::cmdPrevious_Click()
{
    // The range check keeps m_row valid even when the slot is called while the button is disabled.
    if (m_row > 0) {
        --m_row;
        Form_Load();
    }
}

void frmItemsCompare::cmdNext_Click()
{
    // Same check for the upper end: with five items, row 4 stays put.
    if (m_row + 1 < int(m_items.size())) {
        ++m_row;
        Form_Load();
    }
}

} // namespace qnr::stock
