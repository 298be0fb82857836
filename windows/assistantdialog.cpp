/*
 * Builds the design assistant window, runs its search on a worker thread, and draws each proposed
 * coil to one shared scale. typed() reads the fields back as raw text, the library's reader checks
 * them, and only checked inputs reach a thread that calls Suggest. Progress and the final outcome
 * come back as queued calls on the window's thread, each tagged with the generation that started
 * it, so calls from a stopped or replaced search are dropped. showAnswer fills the table,
 * showReason follows the selection, and useChosen hands the chosen design to the callback after
 * closing. stopSearch runs on destruction, done and close, so the thread, which uses `this`, is
 * joined before the window's members go.
 */
#include "windows/assistantdialog.h"

#include "design/steps/bank.h"
#include "design/steps/secondary.h"
#include "windows/controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace coil {
namespace {

using assistant::SuggestField;
constexpr const assistant::AssistantWords& kWords = assistant::kAssistantWords;

QString Word(std::string_view word) { return FromView(word); }

// The sketches' size, and the room kept round the tallest and widest coil.
constexpr QSize kSketchSize(96, 120);
constexpr int kSketchMargin = 6;
// The progress bar's steps: a share to a tenth of a percent.
constexpr int kProgressSteps = 1000;
// A message that asks for attention, in the analysis's warning colour.
constexpr const char* kProblemColour = "#9a4c00";

// A line edit whose object name is `name`, and whose accessible name and placeholder come from the
// library's name and hint for `field`; the caller places it in a form.
QLineEdit* TypedField(SuggestField field, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(FromView(assistant::SuggestFieldName(field)));
    edit->setPlaceholderText(FromView(assistant::SuggestFieldHint(field)));
    return edit;
}

// The form's label text is the field's library name followed by a full-width colon.
QString Label(SuggestField field) { return FromView(assistant::SuggestFieldName(field)) + QStringLiteral("："); }

} // namespace

// The scale is given, not computed here, so that every sketch in one answer can share it; the
// fixed size matches the table's row height and sketch column.
CoilSketch::CoilSketch(const assistant::CoilOutline& outline, double pixelsPerMetre, QWidget* parent)
    : QWidget(parent)
    , m_outline(outline)
    , m_pixelsPerMetre(pixelsPerMetre)
{
    setFixedSize(kSketchSize);
}

// `y` turns metres above the floor into pixels, counting upward because Qt's y grows downward. For
// example, with a height of 120, the floor is at 114; at 200 pixels per metre, a base height of
// 0.3 m lands at 114 − 60 = 54.
void CoilSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_pixelsPerMetre;
    const double middle = width() / 2.0;
    const double floor = height() - kSketchMargin;
    const auto y = [&](double metres) { return floor - metres * s; };
    const assistant::CoilOutline& o = m_outline;

    // The floor line spans the whole width in the palette's mid colour, and the stand rises from
    // it to the base height.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawLine(QPointF(0, floor), QPointF(width(), floor));
    // The stand under the winding.
    painter.drawLine(QPointF(middle, floor), QPointF(middle, y(o.baseHeightM)));

    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1));
    // The winding's rectangle starts at its top, base height plus winding height, and reaches down
    // by the winding height, so it sits on the stand.
    painter.setBrush(QColor(0xc8, 0x7f, 0x3a));
    const double winding = o.windingHeightM * s;
    painter.drawRect(QRectF(
        middle - o.secondaryDiameterM * s / 2, y(o.baseHeightM + o.windingHeightM), o.secondaryDiameterM * s, winding));

    painter.setBrush(QColor(0xb0, 0xb8, 0xc0));
    const double radius = o.sphereDiameterM * s / 2;
    // The sphere's centre is one radius above the winding's top, so the sphere rests on the
    // winding.
    painter.drawEllipse(QPointF(middle, y(o.baseHeightM + o.windingHeightM) - radius), radius, radius);

    // The primary's turns seen edge on: a line each side, inner to outer.
    painter.setPen(QPen(QColor(0xb0, 0x40, 0x20), 2));
    // The primary's height is counted from the base, like the winding's.
    const double primary = y(o.baseHeightM + o.primaryHeightM);
    // Each side runs from the inner radius to the outer radius. For example, with an inner
    // diameter of 0.4 m, an outer diameter of 1.0 m and 200 pixels per metre, each side spans from
    // 40 to 100 pixels out from the middle.
    for (int side : {-1, 1})
        painter.drawLine(QPointF(middle + side * o.primaryInnerDiameterM * s / 2, primary),
            QPointF(middle + side * o.primaryOuterDiameterM * s / 2, primary));
}

// Builds the inputs, the search row, the messages, the table and the buttons, then connects them.
// It ends by filling in the default typed inputs and putting the buttons in the idle state.
AssistantDialog::AssistantDialog(std::function<void(const DesignInputs&)> use, QWidget* parent)
    : QDialog(parent)
    , m_use(std::move(use))
{
    setObjectName("AssistantDialog");
    setWindowTitle(Word(kWords.title));

    auto* bank = new QGroupBox(Word(kWords.bank), this);
    auto* bankForm = new QFormLayout(bank);
    m_supplyVoltage = TypedField(SuggestField::SupplyVoltage, "SupplyVoltage", bank);
    bankForm->addRow(Label(SuggestField::SupplyVoltage), m_supplyVoltage);
    m_supplyCurrent = TypedField(SuggestField::SupplyCurrent, "SupplyCurrent", bank);
    bankForm->addRow(Label(SuggestField::SupplyCurrent), m_supplyCurrent);
    m_capacitorRating = TypedField(SuggestField::CapacitorRating, "CapacitorRating", bank);
    bankForm->addRow(Label(SuggestField::CapacitorRating), m_capacitorRating);
    m_capacitorCapacitance = TypedField(SuggestField::CapacitorCapacitance, "CapacitorCapacitance", bank);
    bankForm->addRow(Label(SuggestField::CapacitorCapacitance), m_capacitorCapacitance);
    m_capacitorKind = new QComboBox(bank);
    m_capacitorKind->setObjectName("CapacitorKind");
    // Each item carries the kind's integer as its data; fill finds the item by that data, and
    // typed reads it back.
    for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind)
        m_capacitorKind->addItem(FromView(CapacitorKindCaption(kind)), kind);
    bankForm->addRow(Word(kWords.capacitorKind), m_capacitorKind);
    // No capacitor at hand: the search chooses one to buy, and the fields of
    // one at hand are not read.
    m_buy = new QCheckBox(Word(kWords.buy), bank);
    m_buy->setObjectName("Buy");
    // As wide as its words, where a click toggles it.
    m_buy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bankForm->addRow(m_buy);
    // With buy checked, the fields of the capacitor at hand are disabled. They keep their text, so
    // unchecking buy restores them.
    connect(m_buy, &QCheckBox::toggled, this, [this](bool buy) {
        for (QWidget* field :
            std::initializer_list<QWidget*> {m_capacitorRating, m_capacitorCapacitance, m_capacitorKind})
            field->setEnabled(!buy);
    });

    auto* narrow = new QGroupBox(Word(kWords.narrow), this);
    auto* narrowForm = new QFormLayout(narrow);
    auto* wires = new QWidget(narrow);
    auto* wireGrid = new QGridLayout(wires);
    wireGrid->setContentsMargins(0, 0, 0, 0);
    // One box for each wire index below kCustomWire, four to a grid row. A box's place in m_wires
    // is the wire number that fill and typed use.
    for (int wire = 0; wire < kCustomWire; ++wire) {
        auto* box = new QCheckBox(FromView(WireCaption(wire)), wires);
        box->setObjectName(QStringLiteral("Wire_%1").arg(wire));
        wireGrid->addWidget(box, wire / 4, wire % 4);
        m_wires.push_back(box);
    }
    narrowForm->addRow(Label(SuggestField::Wires), wires);
    m_formers = TypedField(SuggestField::Formers, "Formers", narrow);
    narrowForm->addRow(Label(SuggestField::Formers), m_formers);
    m_roomHeight = TypedField(SuggestField::RoomHeight, "RoomHeight", narrow);
    narrowForm->addRow(Label(SuggestField::RoomHeight), m_roomHeight);
    m_roomDiameter = TypedField(SuggestField::RoomDiameter, "RoomDiameter", narrow);
    narrowForm->addRow(Label(SuggestField::RoomDiameter), m_roomDiameter);

    auto* favour = new QWidget(narrow);
    auto* favourRow = new QHBoxLayout(favour);
    favourRow->setContentsMargins(0, 0, 0, 0);
    m_favour = new QButtonGroup(this);
    // Each button's id is its FavourKind as an integer, so checkedId can be cast back to the kind
    // in typed.
    for (const assistant::FavourKind kind :
        {assistant::FavourKind::Spark, assistant::FavourKind::Copper, assistant::FavourKind::Frequency}) {
        auto* option = new QRadioButton(FromView(assistant::FavourName(kind)), favour);
        option->setObjectName(QStringLiteral("Favour_%1").arg(static_cast<int>(kind)));
        m_favour->addButton(option, static_cast<int>(kind));
        favourRow->addWidget(option);
    }
    m_lowKHz = TypedField(SuggestField::LowFrequency, "LowKHz", favour);
    m_highKHz = TypedField(SuggestField::HighFrequency, "HighKHz", favour);
    // The band fields have no label before them, so their tooltip repeats their name.
    for (QLineEdit* band : {m_lowKHz, m_highKHz}) {
        band->setMaximumWidth(70);
        band->setToolTip(band->accessibleName());
    }
    favourRow->addWidget(m_lowKHz);
    favourRow->addWidget(new QLabel(Word(kWords.bandTo), favour));
    favourRow->addWidget(m_highKHz);
    favourRow->addWidget(new QLabel(Word(kWords.bandUnit), favour));
    favourRow->addStretch();
    narrowForm->addRow(Word(kWords.favour), favour);
    // The band fields are enabled only while Frequency is the chosen favour. This runs whenever a
    // button's checked state changes, including when fill checks one.
    const auto bandShown = [this] {
        const bool band = m_favour->checkedId() == static_cast<int>(assistant::FavourKind::Frequency);
        m_lowKHz->setEnabled(band);
        m_highKHz->setEnabled(band);
    };
    connect(m_favour, &QButtonGroup::idToggled, this, bandShown);

    m_search = new QPushButton(Word(kWords.search), this);
    m_search->setObjectName("Search");
    m_search->setDefault(true);
    m_cancelButton = new QPushButton(Word(kWords.cancel), this);
    m_cancelButton->setObjectName("Cancel");
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("Progress");
    // A thousand steps, so a share of 0.4567 shows as 456.
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search);
    searchRow->addWidget(m_cancelButton);
    searchRow->addWidget(m_progress, 1);

    // Messages wrap, can be selected, and start hidden; say, showAnswer and showReason show them
    // when there is text.
    const auto wrapped = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->hide();
        return label;
    };
    m_problem = wrapped("Problem");
    m_problem->setStyleSheet(QStringLiteral("color: %1").arg(kProblemColour));
    m_summary = wrapped("Summary");
    m_purchase = wrapped("Purchase");
    m_bank = wrapped("BankAdvice");
    m_bank->setStyleSheet(QStringLiteral("color: %1").arg(kProblemColour));

    const auto& headings = assistant::TradeOffHeadings();
    // The sketch takes column 0, so the table has one column more than there are trade-off
    // headings.
    m_table = new QTableWidget(0, static_cast<int>(headings.size()) + 1, this);
    m_table->setObjectName("Proposals");
    QStringList titles {Word(kWords.sketch)};
    for (std::string_view heading : headings)
        titles << FromView(heading);
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are four pixels taller than a sketch.
    m_table->verticalHeader()->setDefaultSectionSize(kSketchSize.height() + 4);
    // The figures share the width; the sketches keep theirs.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Leaves room for at least two sketch rows.
    m_table->setMinimumHeight(2 * kSketchSize.height() + 40);
    m_reason = wrapped("Reason");

    m_useDesign = new QPushButton(Word(kWords.use), this);
    m_useDesign->setObjectName("UseDesign");
    // Stays disabled until a proposal is selected and no search is running.
    m_useDesign->setEnabled(false);
    auto* close = new QPushButton(Word(kWords.close), this);
    close->setObjectName("Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_useDesign);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(bank);
    inputs->addWidget(narrow, 1);
    layout->addLayout(inputs);
    layout->addLayout(searchRow);
    layout->addWidget(m_problem);
    layout->addWidget(m_summary);
    layout->addWidget(m_purchase);
    layout->addWidget(m_bank);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_reason);
    layout->addLayout(buttons);
    resize(900, 720);

    connect(m_search, &QPushButton::clicked, this, &AssistantDialog::startSearch);
    // Cancel only raises the flag, which the search reads through control.cancel. Its outcome
    // still arrives through searched.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &AssistantDialog::showReason);
    connect(m_useDesign, &QPushButton::clicked, this, &AssistantDialog::useChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // fill works here because no search is running yet.
    fill(assistant::TypedSuggestInputs {});
    setSearching(false);
}

// The worker captures `this`, so it must be stopped and joined before the members it touches are
// destroyed.
AssistantDialog::~AssistantDialog() { stopSearch(); }

void AssistantDialog::fill(const assistant::TypedSuggestInputs& typed)
{
    if (searching())
        return;
    m_supplyVoltage->setText(QString::fromStdString(typed.supplyVoltage));
    m_supplyCurrent->setText(QString::fromStdString(typed.supplyCurrent));
    m_capacitorRating->setText(QString::fromStdString(typed.capacitorRating));
    m_capacitorCapacitance->setText(QString::fromStdString(typed.capacitorCapacitance));
    // findData returns −1 for an unknown kind; the max falls back to the first item.
    m_capacitorKind->setCurrentIndex(std::max(0, m_capacitorKind->findData(typed.capacitorKind)));
    m_buy->setChecked(typed.buy);
    // A box is checked when its index appears in typed.wires; indices with no box are ignored.
    for (int wire = 0; wire < static_cast<int>(m_wires.size()); ++wire)
        m_wires[static_cast<std::size_t>(wire)]->setChecked(
            std::find(typed.wires.begin(), typed.wires.end(), wire) != typed.wires.end());
    m_formers->setText(QString::fromStdString(typed.formers));
    m_roomHeight->setText(QString::fromStdString(typed.roomHeight));
    m_roomDiameter->setText(QString::fromStdString(typed.roomDiameter));
    m_favour->button(static_cast<int>(typed.favour))->setChecked(true);
    m_lowKHz->setText(QString::fromStdString(typed.lowKHz));
    m_highKHz->setText(QString::fromStdString(typed.highKHz));
}

// Text is taken exactly as typed, with no checking; ReadTypedSuggestInputs in startSearch does the
// checking.
assistant::TypedSuggestInputs AssistantDialog::typed() const
{
    assistant::TypedSuggestInputs typed;
    typed.supplyVoltage = m_supplyVoltage->text().toStdString();
    typed.supplyCurrent = m_supplyCurrent->text().toStdString();
    typed.capacitorRating = m_capacitorRating->text().toStdString();
    typed.capacitorCapacitance = m_capacitorCapacitance->text().toStdString();
    typed.capacitorKind = m_capacitorKind->currentData().toInt();
    typed.buy = m_buy->isChecked();
    typed.wires.clear();
    // Checked wires are gathered in ascending index order.
    for (std::size_t wire = 0; wire < m_wires.size(); ++wire)
        if (m_wires[wire]->isChecked())
            typed.wires.push_back(static_cast<int>(wire));
    typed.formers = m_formers->text().toStdString();
    typed.roomHeight = m_roomHeight->text().toStdString();
    typed.roomDiameter = m_roomDiameter->text().toStdString();
    typed.favour = static_cast<assistant::FavourKind>(m_favour->checkedId());
    typed.lowKHz = m_lowKHz->text().toStdString();
    typed.highKHz = m_highKHz->text().toStdString();
    return typed;
}

void AssistantDialog::startSearch()
{
    if (searching())
        return;
    // If a field cannot be read, its fault is shown and no thread starts.
    Outcome<assistant::SuggestInputs, assistant::SuggestFieldFault> read = assistant::ReadTypedSuggestInputs(typed());
    if (!read.ok()) {
        say(QString::fromStdString(read.fault().message));
        return;
    }
    say({});
    m_cancel = false;
    // Bumping the generation makes queued calls from any earlier search compare unequal, so they
    // are dropped.
    const unsigned generation = ++m_generation;
    m_progress->setValue(0);
    setSearching(true);
    // The checked inputs are moved into the thread. Because the thread captures `this`, stopSearch
    // or searched must join it.
    m_worker = std::thread([this, generation, in = std::move(read).value()] {
        assistant::SearchControl control;
        control.cancel = &m_cancel;
        // This is called on the worker thread. It posts a queued call, so the bar is only touched
        // on the window's thread. For example, a share of 0.25 shows as 250.
        control.progress = [this, generation](double share) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, share] {
                    if (generation == m_generation)
                        m_progress->setValue(static_cast<int>(share * kProgressSteps));
                },
                Qt::QueuedConnection);
        };
        // The outcome is held in a shared pointer that the queued call captures; searched receives
        // it moved out.
        auto outcome = std::make_shared<Outcome<assistant::Suggestions>>(assistant::Suggest(in, control));
        QMetaObject::invokeMethod(
            this, [this, generation, outcome] { searched(generation, std::move(*outcome)); }, Qt::QueuedConnection);
    });
}

// Does nothing when no thread is running.
void AssistantDialog::stopSearch()
{
    if (!m_worker.joinable())
        return;
    // The flag is raised before joining; without it, join would wait for the whole search to
    // finish.
    m_cancel = true;
    m_worker.join();
    // What it still sent is let go.
    ++m_generation;
    setSearching(false);
}

// Drops the result of a search that was stopped or replaced. The thread has already posted its
// last call, so joining it here does not wait long.
void AssistantDialog::searched(unsigned generation, Outcome<assistant::Suggestions> outcome)
{
    if (generation != m_generation)
        return;
    if (m_worker.joinable())
        m_worker.join();
    // searching() reads joinable, so the buttons return to idle only after the join. On a fault,
    // the message is shown and any earlier answer stays in the table.
    setSearching(false);
    if (!outcome.ok()) {
        say(QString::fromStdString(outcome.fault().message));
        return;
    }
    // The bar is filled on success, whatever share was last reported.
    m_progress->setValue(kProgressSteps);
    m_answer = std::move(outcome).value();
    showAnswer();
}

// Must only be called once m_answer holds a value.
void AssistantDialog::showAnswer()
{
    const assistant::Suggestions& answer = *m_answer;
    m_summary->setText(QString::fromStdString(assistant::SearchSummary(answer)));
    m_summary->show();
    m_purchase->setText(answer.bank.purchase ? QString::fromStdString(*answer.bank.purchase) : QString());
    m_purchase->setVisible(answer.bank.purchase.has_value());
    m_bank->setText(answer.bank.advice ? QString::fromStdString(*answer.bank.advice) : QString());
    m_bank->setVisible(answer.bank.advice.has_value());

    // One scale for every proposal, so the sketches compare in size.
    const double pixelsPerMetre
        = assistant::SketchPixelsPerMetre(answer.proposals, kSketchSize.width(), kSketchSize.height(), kSketchMargin);

    // clearContents deletes the old items and cell widgets before the rows are resized.
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(answer.proposals.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const assistant::Proposal& p = answer.proposals[static_cast<std::size_t>(row)];
        const QString reason = QString::fromStdString(p.reason);
        // Made without a parent; setCellWidget hands it to the table.
        auto* sketch = new CoilSketch(p.outline, pixelsPerMetre);
        sketch->setObjectName(QStringLiteral("Sketch_%1").arg(row));
        sketch->setToolTip(reason);
        m_table->setCellWidget(row, 0, sketch);
        // The texts follow the heading order, shifted one column right of the sketch.
        const auto texts = assistant::TradeOffTexts(p.tradeOffs);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(texts[column]));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(reason);
            m_table->setItem(row, static_cast<int>(column) + 1, item);
        }
    }
    // Selecting the first row shows its reason and enables Use. With no rows, showReason hides the
    // reason instead.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    showReason();
}

void AssistantDialog::showReason()
{
    const int row = m_table->currentRow();
    // currentRow can survive after the selection is cleared, so a selection is also required,
    // along with a row inside the answer.
    const bool chosen = m_answer && row >= 0 && row < static_cast<int>(m_answer->proposals.size())
        && !m_table->selectedItems().isEmpty();
    m_reason->setText(
        chosen ? QString::fromStdString(m_answer->proposals[static_cast<std::size_t>(row)].reason) : QString());
    m_reason->setVisible(chosen);
    m_useDesign->setEnabled(chosen && !searching());
}

void AssistantDialog::setSearching(bool searching)
{
    m_search->setEnabled(!searching);
    m_cancelButton->setEnabled(searching);
    // Use is enabled only when idle, with an answer and a selected row.
    m_useDesign->setEnabled(!searching && m_answer && !m_table->selectedItems().isEmpty());
}

// An empty text hides the label.
void AssistantDialog::say(const QString& problem)
{
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}

// Does nothing when no proposal is current.
void AssistantDialog::useChosen()
{
    const int row = m_table->currentRow();
    if (!m_answer || row < 0 || row >= static_cast<int>(m_answer->proposals.size()))
        return;
    // The design is copied out of m_answer before closing, so the callback gets a value that does
    // not depend on the window.
    const DesignInputs design = m_answer->proposals[static_cast<std::size_t>(row)].design;
    close();
    m_use(design);
}

void AssistantDialog::done(int result)
{
    // Accept and reject go through done rather than closeEvent, so the search is stopped here too.
    stopSearch();
    QDialog::done(result);
}

void AssistantDialog::closeEvent(QCloseEvent* event)
{
    // Closing by the window's frame or close() stops the search before the dialog hides.
    stopSearch();
    QDialog::closeEvent(event);
}

} // namespace coil
