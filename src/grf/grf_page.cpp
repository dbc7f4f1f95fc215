/*
 * Builds the New Graphics page's widgets and keeps them in step with the document's GRF list, the
 * list editor and the information object. The list widget is rebuilt from the model on each
 * changed signal. Selection, the toolbar buttons' enabled state and the information labels follow
 * the editor's and the information object's signals. Changes the page makes to its own widgets are
 * wrapped in m_filling, so the widget signals they cause are not passed back to the editor as the
 * user's. An event filter on the list, its viewport, the toolbar holder and the buttons turns the
 * Delete key into a removal, and pointer or focus moves into help texts.
 */
#include "grf_page.h"

#include "config/config_document.h"
#include "grf_info.h"
#include "grf_list_editor.h"
#include "i18n/language.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veriz {

namespace {

// The list of GRF files, which takes files dropped from a file manager.
class GrfListWidget : public QListWidget {
public:
    GrfListWidget(GrfListEditor& editor, QWidget* parent)
        : QListWidget(parent)
        , m_editor(editor)
    {
        // Only drops are taken: entries cannot be reordered by dragging, which the toolbar does
        // instead.
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Any drag with URLs is accepted here; files that are not local or not GRF files are
        // sorted out only on the drop.
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        QStringList paths;
        // Only local files have a path to copy; installDropped then keeps those that end in
        // ".grf".
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
        event->acceptProposedAction();
        m_editor.installDropped(paths);
    }

private:
    GrfListEditor& m_editor;
};

// Indexed by button number minus one, in the order of GrfListEditor::Button, as are ButtonHelp and
// the icon and key arrays in buildToolbar.
constexpr Text ButtonTitles[]
    = {Text::GrfMoveUp, Text::GrfMoveDown, Text::GrfParameters, Text::GrfAddFile, Text::GrfRemoveFile};
constexpr Text ButtonHelp[] = {
    Text::GrfMoveUpHelp, Text::GrfMoveDownHelp, Text::GrfParametersHelp, Text::GrfAddFileHelp, Text::GrfRemoveFileHelp};

QString frameCaption(const QString& text)
{
    // One blank on each side pads the frame's caption.
    return u' ' + text + u' ';
}

} // namespace

GrfPage::GrfPage(ConfigDocument& doc, const LanguageState& lang, GrfListEditor& editor, GrfInfo& info, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_editor(editor)
    , m_info(info)
{
    setObjectName(QStringLiteral("picOptions5"));
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTop1"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_title->setFont(big);
    outer->addWidget(m_title);

    auto* columns = new QHBoxLayout;
    m_list = new GrfListWidget(editor, this);
    m_list->setObjectName(QStringLiteral("lstGRF"));
    m_list->setMouseTracking(true);
    // Both are filtered: key presses arrive at the list, pointer moves at its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    columns->addWidget(m_list, 3);

    auto* side = new QVBoxLayout;
    m_controlsFrame = new QGroupBox(this);
    m_controlsFrame->setObjectName(QStringLiteral("fraGRFControls"));
    auto* controls = new QVBoxLayout(m_controlsFrame);
    auto* picNewgrf = new QWidget(m_controlsFrame);
    picNewgrf->setObjectName(QStringLiteral("picNewgrf"));
    picNewgrf->setMouseTracking(true);
    picNewgrf->installEventFilter(this);
    buildToolbar(picNewgrf);
    controls->addWidget(picNewgrf);
    // Labels 4 and 5 hold the toolbar help (title, then description); labels 0 to 3, made below,
    // hold the file information. Together they fill m_labels in order, and the object names
    // lblGRF1 to lblGRF6 follow that order.
    for (int i = 4; i < 6; ++i) {
        m_labels[static_cast<size_t>(i)] = new QLabel(m_controlsFrame);
        m_labels[static_cast<size_t>(i)]->setWordWrap(true);
        controls->addWidget(m_labels[static_cast<size_t>(i)]);
    }
    QFont bold = m_labels[4]->font();
    bold.setBold(true);
    m_labels[4]->setFont(bold);
    // Room for the longest help text, so the frame does not jump.
    m_labels[5]->setMinimumHeight(3 * m_labels[5]->fontMetrics().lineSpacing());
    m_labels[5]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    side->addWidget(m_controlsFrame);

    m_infoFrame = new QGroupBox(this);
    m_infoFrame->setObjectName(QStringLiteral("fraGRFInfo"));
    auto* infoLayout = new QVBoxLayout(m_infoFrame);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = new QLabel(m_infoFrame);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_labels[static_cast<size_t>(i)] = l;
        infoLayout->addWidget(l);
    }
    infoLayout->addStretch(1);
    // The bold font made for label 4 is used again for label 1.
    m_labels[1]->setFont(bold);
    side->addWidget(m_infoFrame, 1);
    m_moreGraphics = new QLabel(this);
    m_moreGraphics->setObjectName(QStringLiteral("lblGetgrfs"));
    m_moreGraphics->setTextFormat(Qt::RichText);
    m_moreGraphics->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_moreGraphics->setCursor(Qt::PointingHandCursor);
    // The label's link target is not used; the page signals the graphic sets link.
    connect(m_moreGraphics, &QLabel::linkActivated, this, [this] { Q_EMIT linkActivated(WebLink::GraphicSets); });
    side->addWidget(m_moreGraphics);
    columns->addLayout(side, 2);
    outer->addLayout(columns, 1);
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setObjectName(QStringLiteral("lblGRF%1").arg(i + 1));

    connect(&doc.grfList, &GrfListModel::changed, this, &GrfPage::showList);
    // A tick changed in the model updates only that item; m_filling keeps the itemChanged it
    // causes away from setEntryActive.
    connect(&doc.grfList, &GrfListModel::activeChanged, this, [this](int i) {
        if (QListWidgetItem* item = m_list->item(i)) {
            m_filling = true;
            item->setCheckState(m_doc.grfList.entries()[static_cast<size_t>(i)].active ? Qt::Checked : Qt::Unchecked);
            m_filling = false;
        }
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            m_editor.setEntryActive(m_list->row(item), item->checkState() == Qt::Checked);
    });
    // While the editor rearranges, rows move under the current row; those changes are no new
    // choice of the user.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && !m_editor.isRearranging())
            m_editor.select(row);
    });
    connect(&editor, &GrfListEditor::selectionChanged, this, &GrfPage::showSelection);
    connect(&editor, &GrfListEditor::controlsChanged, this, &GrfPage::showControls);
    connect(&info, &GrfInfo::labelsChanged, this, &GrfPage::showInfo);
    connect(&info, &GrfInfo::statusTextRequested, this, &GrfPage::statusTextRequested);
    // Filled at once, since the signals connected above report only later changes.
    showList();
    showInfo();
    applyTexts();
}

void GrfPage::buildToolbar(QWidget* holder)
{
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(holder);
    m_toolbar->setObjectName(QStringLiteral("tlbNewgrf"));
    m_toolbar->setIconSize(QSize(24, 24));
    row->addWidget(m_toolbar);
    row->addStretch(1);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon};
    // Keys of the list that do the same, for those who work without a mouse.
    const QKeySequence keys[] = {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::ALT | Qt::Key_Down),
        QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Insert), QKeySequence()};
    // Buttons are numbered 1 to 5 like GrfListEditor::Button, so b converts straight to it, and
    // the arrays are read at b-1.
    for (int b = 1; b <= 5; ++b) {
        QAction* action = m_toolbar->addAction(style()->standardIcon(icons[b - 1]), QString());
        action->setObjectName(QStringLiteral("tlbNewgrf%1").arg(b));
        // The remove button has an empty sequence here; plain Delete on the list is handled in
        // eventFilter instead.
        if (!keys[b - 1].isEmpty()) {
            action->setShortcut(keys[b - 1]);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        m_actions[static_cast<size_t>(b - 1)] = action;
        connect(action, &QAction::triggered, this,
            [this, b] { m_editor.toolbarClicked(static_cast<GrfListEditor::Button>(b)); });
        QWidget* button = m_toolbar->widgetForAction(action);
        button->setFocusPolicy(Qt::TabFocus);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        // Lets eventFilter tell which button a pointer or focus event is for.
        button->setProperty("grfButton", b);
    }
    // The shortcuts work wherever the focus is on this page.
    addActions(m_toolbar->actions());
}

void GrfPage::applyTexts()
{
    m_title->setText(m_lang.uiText(Text::GrfPageTitle));
    m_moreGraphics->setText(QStringLiteral("<a href=\"link\">") + m_lang.uiText(Text::GetMoreGraphics).toHtmlEscaped()
        + QStringLiteral("</a>"));
    m_controlsFrame->setTitle(frameCaption(m_lang.uiText(Text::GrfControlsFrame)));
    m_infoFrame->setTitle(frameCaption(m_lang.uiText(m_warningShown ? Text::Warning : Text::GrfFileDetails)));
    for (size_t i = 0; i < m_actions.size(); ++i) {
        QAction* a = m_actions[i];
        a->setText(m_lang.uiText(ButtonTitles[i]));
        // A button with a shortcut shows it after its title, e.g. the first as "title (Alt+Up)" in
        // the platform's notation.
        a->setToolTip(a->shortcut().isEmpty()
                ? a->text()
                : a->text() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + u')');
    }
    // The help area starts with the hint about dropping files.
    showButtonHelp(0);
}

void GrfPage::showList()
{
    // Rebuilding the items sends itemChanged and currentRowChanged; m_filling keeps them from the
    // editor.
    m_filling = true;
    m_list->clear();
    for (const GrfEntry& e : m_doc.grfList.entries()) {
        auto* item = new QListWidgetItem(e.text, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(e.active ? Qt::Checked : Qt::Unchecked);
    }
    // A selection of -1 leaves no row current.
    m_list->setCurrentRow(m_editor.selected());
    m_filling = false;
}

void GrfPage::showSelection(int index)
{
    m_filling = true;
    m_list->setCurrentRow(index);
    m_filling = false;
}

void GrfPage::showControls(const GrfControls& controls)
{
    const bool enabled[] = {controls.moveUp, controls.moveDown, controls.parameters, controls.addFile, controls.remove};
    for (size_t i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setEnabled(enabled[i]);
    m_warningShown = controls.noGrfWarning;
    // An empty list turns the information frame's caption into the warning title.
    m_infoFrame->setTitle(frameCaption(m_lang.uiText(m_warningShown ? Text::Warning : Text::GrfFileDetails)));
}

void GrfPage::showInfo()
{
    const GrfInfoLabels& l = m_info.labels();
    const QString texts[] = {l.idLine, l.name, l.description, l.date};
    for (size_t i = 0; i < 4; ++i)
        m_labels[i]->setText(texts[i]);
}

void GrfPage::showButtonHelp(int button)
{
    // 0 is the drop hint; 1 to 5 read ButtonTitles and ButtonHelp at button-1.
    if (button == 0) {
        m_labels[4]->clear();
        m_labels[5]->setText(m_lang.uiText(Text::GrfDropHint));
        return;
    }
    m_labels[4]->setText(m_lang.uiText(ButtonTitles[button - 1]));
    m_labels[5]->setText(m_lang.uiText(ButtonHelp[button - 1]));
}

bool GrfPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_list && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Delete with a non-empty list; deleteGrf asks first and ignores -1.
        // Returning true keeps the key from the list itself.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && m_list->count() > 0) {
            m_editor.deleteGrf(m_editor.selected(), true);
            return true;
        }
    }
    const bool pointer = type == QEvent::MouseMove || type == QEvent::Enter;
    // A widget without the property reads as 0, so only toolbar buttons give 1 to 5.
    const int button = watched->property("grfButton").toInt();
    // A button that gets the keyboard focus says what it does as a pointer on it would.
    if (button > 0 && (pointer || type == QEvent::FocusIn))
        showButtonHelp(button);
    else if (pointer && watched->objectName() == QLatin1String("picNewgrf"))
        showButtonHelp(0);
    else if (pointer && watched == m_list->viewport())
        Q_EMIT statusTextRequested(m_lang.uiText(Text::GrfDropHint));
    // Every event goes on to the base handling, so the help texts never swallow a pointer or focus
    // event.
    return QWidget::eventFilter(watched, event);
}

} // namespace veriz
