/*
 * Provides the inputs whose value is picked instead of typed: a check box, a list, a colour list
 * and a menu of font styles. In each, show() turns a stored value into the state of the control
 * and read() turns that state back into a value. Every constructor ends with start(), so the items
 * or actions must exist by then, or the stored value would find nothing to select. The check box
 * and the plain list report a pick at once through answerIfChanged(), while the colour and the
 * font styles answer no wizard.
 */
#include "fieldform/engine/inputs.h"
#include "shared/styletext.h"
#include "ui/buttonedit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace quorvan::fieldform {

namespace {

// Unchecked reads as null, not false. A stored false shows unchecked and still comes back as false
// while the box stands as it started, because value() then returns the definition's value.
class CheckField final : public Input<QCheckBox> {
public:
    // Qt takes a single "&" in a caption as the mark of a shortcut key, so "A & B" is passed as "A
    // && B" to show as written.
    explicit CheckField(const FieldDefinition& definition)
        : Input(definition, new QCheckBox(QString(definition.caption).replace("&", "&&")))
    {
        // clicked() fires for the user alone, not for setChecked(), so show() reports no answer.
        connect(m_input, &QCheckBox::clicked, this, [this] { answerIfChanged(); });
        start();
    }

    QString text() const override { return m_input->isChecked() ? "Sim" : "Não"; }

protected:
    db::Value read() const override { return m_input->isChecked() ? db::Value(true) : db::Value(); }
    void show(const db::Value& value, const QString&) override { m_input->setChecked(value.toBool()); }
};

/// A drop-down list whose items carry their keys. Delete takes the choice back.
class ListField : public Input<QComboBox> {
public:
    QString text() const override { return m_input->currentText(); }

protected:
    explicit ListField(const FieldDefinition& definition)
        : Input(definition, new QComboBox)
    {
        // The width follows the minimum of six characters, not the longest item, so a long text
        // does not widen the form.
        m_input->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_input->setMinimumContentsLength(6);
        // Leaves out the focus by wheel that a combo box takes by default; otherwise turning the
        // wheel over the list would focus it and get past the test in eventFilter().
        m_input->setFocusPolicy(Qt::StrongFocus);
    }

    db::Value read() const override { return db::textOrNull(m_input->currentData().toString()); }

    // Null selects nothing, and so does a key without an item, for which indexOf() gives -1. The
    // stored key is not lost then: start() reads the empty state back as the starting point, so
    // value() still returns the definition's key.
    void show(const db::Value& value, const QString&) override
    {
        m_input->setCurrentIndex(value.isNull() ? -1 : indexOf(value.toString()));
    }

    // Compares without regard to case, and with the spaces of the sought key trimmed and
    // collapsed: " ab  c " finds the item "AB C".
    int indexOf(const QString& key) const
    {
        return m_input->findData(key.simplified(), Qt::UserRole, Qt::MatchFixedString);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && !m_input->hasFocus()) { // Scrolling the form changes no answer.
            // Ignored as well as filtered, so that the event goes on to the parent and the form
            // scrolls.
            event->ignore();
            return true;
        }
        // setCurrentIndex() does not emit activated(), so a choice taken back with Delete is
        // noticed only when the field loses the focus.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            m_input->setCurrentIndex(-1);
        return Input::eventFilter(watched, event);
    }
};

class ComboField final : public ListField {
public:
    explicit ComboField(const FieldDefinition& definition)
        : ListField(definition)
    {
        for (const ComboItem& item : definition.items)
            m_input->addItem(item.text, item.key);
        // With no items nothing is current, which is when a combo box shows its placeholder. The
        // tooltip must be set before start(), which keeps it if the definition has no hint of its
        // own.
        if (!definition.itemsError.isEmpty()) {
            m_input->setPlaceholderText("Erro ao carregar a lista");
            m_input->setToolTip("<p>" + definition.itemsError.toHtmlEscaped());
        }
        // activated() also fires when the same item is picked again; answerIfChanged() lets only a
        // different value through.
        connect(m_input, &QComboBox::activated, this, [this] { answerIfChanged(); });
        start();
    }

protected:
    /// The value of the row may be an item's text, or its key spelled otherwise: the reader has found its item.
    void show(const db::Value& value, const QString& text) override
    {
        // The item found by the reader holds only for the definition's own value; any other value
        // is looked up by key. For example, with value "Ativo", item 2 and that item's key "A", a
        // search for "Ativo" among the keys would select nothing, but index 2 is right. read()
        // then gives "A", while value() stays "Ativo" until the user changes it.
        if (definition().item >= 0 && value == definition().value)
            m_input->setCurrentIndex(definition().item);
        else
            ListField::show(value, text);
    }
};

constexpr std::pair<const char*, const char*> palette[] = {
    {"Preto", "#000000"},       {"Cinza", "#808080"},         {"Prata", "#C0C0C0"},   {"Branco", "#FFFFFF"},
    {"Vinho", "#800000"},       {"Vermelho", "#FF0000"},      {"Laranja", "#FF8040"}, {"Amarelo", "#FFFF00"},
    {"Creme", "#FFFBF0"},       {"Oliva", "#808000"},         {"Verde", "#008000"},   {"Verde-limão", "#00FF00"},
    {"Verde-claro", "#C0DCC0"}, {"Azul-petróleo", "#008080"}, {"Ciano", "#00FFFF"},   {"Azul-celeste", "#A6CAF0"},
    {"Azul", "#0000FF"},        {"Azul-marinho", "#000080"},  {"Roxo", "#800080"},    {"Fúcsia", "#FF00FF"},
};

// A list of colours whose first entry opens a dialog instead of being a colour. m_chosen remembers
// the last colour shown or picked, so that the list can return to it when that entry is activated.
class ColorField final : public ListField {
public:
    explicit ColorField(const FieldDefinition& definition)
        : ListField(definition)
    {
        // Must be added before the palette, because customEntry expects it at index 0.
        m_input->addItem("Personalizada...");
        for (const auto& [name, html] : palette)
            addColor(name, html);
        connect(m_input, &QComboBox::activated, this, [this](int index) {
            if (index == customEntry)
                askColor();
            else
                m_chosen = read();
        });
        start();
    }

    // Gives the colour's code, not its name: "Vermelho" is harvested with the text "#FF0000".
    QString text() const override { return read().toString(); }
    bool answers() const override { return false; }

protected:
    void show(const db::Value& value, const QString& text) override
    {
        // A valid colour outside the list gets an item of its own first, or the base class would
        // select nothing. "#12ab34" is added as "#12AB34"; showing it again finds that item, since
        // indexOf() ignores case, and adds no duplicate.
        if (const QString html = value.toString(); HtmlToColor(html).isValid() && indexOf(html) < 0)
            addColor(html.toUpper(), html);
        ListField::show(value, text);
        m_chosen = value;
    }

private:
    static constexpr int customEntry = 0;

    // The 12-pixel square inside a 14-pixel grey one leaves a border of one pixel, which keeps
    // white visible on a white list. The painter is a temporary, so it has finished with the
    // pixmap before the item takes it.
    void addColor(const QString& name, const QString& html)
    {
        QPixmap swatch(14, 14);
        swatch.fill(Qt::gray);
        QPainter(&swatch).fillRect(1, 1, 12, 12, HtmlToColor(html));
        m_input->addItem(swatch, name, html.toUpper());
    }

    void askColor()
    {
        show(m_chosen, {}); // It stands if the dialog is cancelled.
        // open() returns at once, so the choice arrives later through colorSelected(), which a
        // cancelled dialog does not emit. The dialog deletes itself when closed.
        auto* dialog = new QColorDialog(HtmlToColor(m_chosen.toString()), m_input);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QColorDialog::colorSelected, this,
                [this](const QColor& color) { show(ColorToHtml2(color), {}); });
        dialog->open();
    }

    db::Value m_chosen;
};

/// As shown, and as stored.
constexpr std::pair<const char*, const char*> fontStyles[] = {
    {"Negrito", "fsBold"}, {"Sublinhado", "fsUnderline"}, {"Itálico", "fsItalic"}, {"Tachado", "fsStrikeOut"}};

// Keeps its state in the checkable actions of the menu; the edit only displays their names. Words
// are read back in the order of fontStyles, so a stored "fsItalic,fsBold" reads as
// "fsBold,fsItalic", yet value() returns the stored spelling while nothing is changed.
class FontStyleField final : public Input<ui::ButtonEdit> {
public:
    explicit FontStyleField(const FieldDefinition& definition)
        : Input(definition, new ui::ButtonEdit({}, "chevron-down", "Escolher"))
        , m_menu(new QMenu(m_input))
    {
        for (const auto& [name, word] : fontStyles) {
            QAction* action = m_menu->addAction(name, this, [this] { showChecked(); });
            action->setCheckable(true);
            action->setData(QString(word));
            action->setFont(StringToSet(word).appliedTo(m_menu->font()));
        }
        // eventFilter() stops typing only; pasting from the context menu and dropping text would
        // still alter the edit without touching the actions.
        m_input->setContextMenuPolicy(Qt::NoContextMenu);
        m_input->setAcceptDrops(false);
        connect(m_input, &ui::ButtonEdit::buttonClicked, this, [this] { dropDown(); });
        start();
    }

    QString text() const override { return checked(&QAction::text).join(", "); }
    bool answers() const override { return false; }

protected:
    db::Value read() const override { return db::textOrNull(checked(wordOf).join(u',')); }

    void show(const db::Value& value, const QString&) override
    {
        // Spaces are removed so that "fsBold, fsItalic" matches both words.
        const QStringList words = value.toString().remove(u' ').split(u',');
        for (QAction* action : m_menu->actions())
            action->setChecked(words.contains(wordOf(action)));
        // setChecked() does not emit triggered(), to which the actions' handler is connected, so
        // the text is refreshed here, once for all of them.
        showChecked();
    }

    /// Nothing can be typed: the keys that open a list open the menu.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            dropDown();
        if (event->type() != QEvent::KeyPress)
            return Input::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Down || key == Qt::Key_F4)
            dropDown();
        // Swallows every key press except Tab and Backtab, which must still move the focus on.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }

private:
    static QString wordOf(const QAction* action) { return action->data().toString(); }

    // The caller chooses what stands for an action: its caption for text(), its stored word for
    // read().
    QStringList checked(const std::function<QString(const QAction*)>& name) const
    {
        QStringList names;
        for (const QAction* action : m_menu->actions()) {
            if (action->isChecked())
                names.append(name(action));
        }
        return names;
    }

    void dropDown() { m_menu->popup(m_input->mapToGlobal(m_input->rect().bottomLeft())); }
    void showChecked() { m_input->setText(text()); }

    QMenu* m_menu;
};

} // namespace

Field* checkField(const FieldDefinition& definition)
{
    return new CheckField(definition);
}

Field* comboField(const FieldDefinition& definition)
{
    return new ComboField(definition);
}

Field* colorField(const FieldDefinition& definition)
{
    return new ColorField(definition);
}

Field* fontStyleField(const FieldDefinition& definition)
{
    return new FontStyleField(definition);
}

} // namespace quorvan::fieldform
