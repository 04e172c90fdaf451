/*
 * Drives the input widgets with keys, clicks, drops, the wheel and the clipboard, then reads back
 * text, value, focus and dialogs. Tests of the value boxes share the form built by showForm and
 * find each box by its object name. Tests of the drop-downs build their own forms and mostly hold
 * a box against a plain QComboBox set up alike. They also check that a drop-down makes its item
 * view late, often not before it opens, by searching the box's children for one.
 */
#include "support/test.h"
#include "ui/inputs/chip.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/numberedits.h"
#include "ui/inputs/textdrop.h"
#include "ui/slide.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWheelEvent>

using namespace quorvan;
using namespace quorvan::ui;
using db::Decimal;

namespace {

// The name given to each box is its object name, which is how the tests find it; it can differ
// from the caption, as Indice does from Índice. Audiencia is the one date box that also takes a
// time. The caller owns the form, and the form owns everything in it.
std::unique_ptr<QWidget> showForm()
{
    std::unique_ptr<QWidget> form(panel(
        column({row({captioned("Valor", new MoneyEdit("Valor")), captioned("Índice", new DecimalEdit("Indice")),
                     captioned("Juros", new PercentEdit("Juros")), captioned("Parcelas", new IntegerEdit("Parcelas"))}),
                row({captioned("Prazo", new DateEdit("Prazo")), captioned("Audiência", new DateEdit("Audiencia", true)),
                     captioned("Hora", new TimeEdit("Hora")), stretch}),
                named<QLineEdit>("Nome")},
               spacing, margin)));
    form->show();
    return form;
}

// Follows the order of a real drag: the target is first asked with an enter event and gets the
// drop only if it accepts. The result therefore tells whether the drag was taken, not whether its
// text was used: a date box returns true for "ontem" and then refuses it with a dialog.
bool drop(QWidget* target, const QMimeData& data)
{
    // The events keep only a pointer to the data, which must outlive both of them.
    QDragEnterEvent enter({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent event({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &event);
    test::settle();
    return true;
}

bool drop(QWidget* target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    return drop(target, data);
}

} // namespace

class InputsTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatIsTyped()
    {
        // Each row gives the text typed, the text shown after leaving the box and the value read,
        // where {} stands for none. A Decimal is digits and scale, so Decimal(125, 1) is 12.5. A
        // lone dot depends on the box: "1.250" is 1250 in Valor but 1.25 in Indice, while "12.5"
        // in Valor is 12.5. Digits typed into a date box get their separators even when no such
        // day exists, as "31022026" shows; text that cannot be read stays for the user to correct.
        const struct {
            QString box, typed, shown;
            db::Value value;
        } cases[] = {
            {"Valor", "123456789012,34", "123.456.789.012,34", Decimal(12345678901234, 2)},
            {"Valor", "R$ 1.250", "1.250,00", Decimal(1250)},
            {"Valor", "12.5", "12,50", Decimal(125, 1)},
            {"Valor", "0,125", "0,125", Decimal(125, 3)},
            {"Valor", "1,2,3", "1,2,3", {}},
            {"Valor", "", "", {}},
            {"Indice", "1.250", "1,25", Decimal(125, 2)},
            {"Juros", "1.000,5", "1000,5", Decimal(10005, 1)},
            {"Parcelas", "1.2a00", "1.2a00", {}},
            {"Juros", "abc150", "abc150", {}},
            {"Juros", "12,5", "12,5", Decimal(125, 1)},
            {"Parcelas", "1.5", "1.5", {}},
            {"Prazo", "05032026", "05/03/2026", QDate(2026, 3, 5)},
            {"Prazo", "5/3/2026", "5/3/2026", {}},
            {"Prazo", "31022026", "31/02/2026", {}},
            {"Prazo", "050326", "05/03/26", {}},
            {"Audiencia", "050320261430", "05/03/2026 14:30:00", {QDate(2026, 3, 5), QTime(14, 30)}},
            {"Audiencia", "0503202625", "05/03/2026 25", {}},
            {"Hora", "0905", "09:05:00", QTime(9, 5)},
            {"Hora", "2460", "24:60", {}},
        };
        const auto form = showForm();
        for (const auto& [name, typed, shown, value] : cases) {
            auto* box = test::child<ValueEdit>(form.get(), name);
            test::type(box, typed);
            // Leaving the box is what puts an amount in its final form, such as "1.250,00" for "R$
            // 1.250".
            test::press(box, Qt::Key_Tab);
            QCOMPARE(box->text(), shown);
            QCOMPARE(box->value(), value);
            // An empty box has no value either, but is not marked: only text that cannot be read
            // is invalid.
            QCOMPARE(box->property("invalid").toBool(), value.isNull() && !typed.isEmpty());
        }
    }

    void refusesUnreadableButNotEmptyBoxes()
    {
        test::Dialogs dialogs;
        const auto form = showForm();
        // Every box is still empty here, which counts as readable.
        QVERIFY(checkReadable(form.get(), "Depósito"));
        // The four digits become "31/02", an unfinished date, and that is the text the message
        // quotes.
        test::type(form.get(), "Prazo", "3102");
        test::type(form.get(), "Nome", "Ana");
        QVERIFY(!checkReadable(form.get(), "Depósito"));
        QCOMPARE(dialogs.takeTexts(), {"Quorvan - Depósito: Data inválida no campo \"Prazo\": 31/02"});
        // Nome was typed into last, so the focus can be in Prazo only because the check moved it
        // to the box at fault.
        QCOMPARE(form->focusWidget()->objectName(), "Prazo");
    }

    // Nothing here leaves the box before its mark is read, so the mark has to follow the typing
    // itself. Each test::type replaces the earlier text, which is how "150" clears the mark left
    // by "15x0".
    void marksAForeignCharacterAsItIsTyped()
    {
        test::Dialogs dialogs;
        const auto form = showForm();
        auto* juros = test::child<PercentEdit>(form.get(), "Juros");
        test::type(juros, "abc");
        QVERIFY(juros->property("invalid").toBool());
        test::type(juros, "15x0");
        QVERIFY(juros->property("invalid").toBool());
        test::type(juros, "150");
        QVERIFY(!juros->property("invalid").toBool());
        test::type(juros, "1a50");
        QVERIFY(!checkReadable(form.get(), "Avaliação"));
        QCOMPARE(dialogs.takeTexts(), {"Quorvan - Avaliação: Valor inválido no campo \"Juros\": 1a50"});
    }

    void aClickSelectsTheWholeValue()
    {
        const auto form = showForm();
        auto* valor = test::child<MoneyEdit>(form.get(), "Valor");
        auto* juros = test::child<PercentEdit>(form.get(), "Juros");
        auto* prazo = test::child<DateEdit>(form.get(), "Prazo");
        valor->setValue(Decimal(1500));
        juros->setValue(Decimal(25));
        prazo->setValue(QDate(2026, 3, 5));
        for (ValueEdit* box :
             {static_cast<ValueEdit*>(valor), static_cast<ValueEdit*>(juros), static_cast<ValueEdit*>(prazo)}) {
            // Puts the focus in another box, so that the next click is one that gives the focus;
            // only such a click selects everything.
            test::press(test::child<QLineEdit>(form.get(), "Nome"), Qt::Key_End);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QCOMPARE(box->selectedText(), box->text());
            // A second click, in a box that has the focus, places the cursor.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QVERIFY(!box->hasSelectedText());
        }
        // The same rule seen from the user's side: after one click, typing 150 replaces 1.500,00
        // as a whole instead of being inserted into it.
        test::press(test::child<QLineEdit>(form.get(), "Nome"), Qt::Key_End);
        QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(valor->width() / 2, valor->height() / 2));
        QTest::keyClicks(valor, "150");
        test::press(valor, Qt::Key_Tab);
        QCOMPARE(valor->text(), "150,00");
    }

    // The second click drops the selection, so replacement here cannot rest on selected text. It
    // has to rest on the state of the box: its amount was set by code and not yet edited, or was
    // refused by checkReadable.
    void typingReplacesAnUntouchedOrRefusedAmountWhateverTheClicks()
    {
        test::Dialogs dialogs;
        const auto form = showForm();
        auto* valor = test::child<MoneyEdit>(form.get(), "Valor");
        auto* nome = test::child<QLineEdit>(form.get(), "Nome");
        const auto clickTwiceAndType = [&](QPoint at, const QString& typed) {
            test::press(nome, Qt::Key_End);
            QTest::mouseClick(valor, Qt::LeftButton, {}, at);
            QTest::mouseClick(valor, Qt::LeftButton, {}, at);
            QTest::keyClicks(valor, typed);
            test::press(valor, Qt::Key_Tab);
        };
        // One point near the right edge and one near the left, so that the second click can leave
        // the cursor at different places in the text.
        for (const QPoint at : {QPoint(valor->width() - 4, valor->height() / 2), QPoint(30, valor->height() / 2)}) {
            valor->setValue(Decimal());
            clickTwiceAndType(at, "150");
            QCOMPARE(valor->text(), "150,00");
        }

        // Refusal is the other way in: the user did edit this text, yet after the dialog the next
        // typing replaces it. Inserting 15099 into "150abc99" would leave it unreadable.
        test::type(valor, "150abc99");
        QVERIFY(!checkReadable(form.get(), "Lançamento"));
        QCOMPARE(dialogs.takeTexts().size(), 1);
        clickTwiceAndType(QPoint(30, valor->height() / 2), "15099");
        QCOMPARE(valor->value(), Decimal(15099));

        // A value that the user has edited takes what is typed where the cursor stands.
        test::press(valor, Qt::Key_End);
        QTest::keyClicks(valor, "1");
        // Leaving the box had made the text "15.099,00", so a digit typed at the end lands behind
        // the two decimals.
        QCOMPARE(valor->text(), "15.099,001");
    }

    void filteredBoxesDiscardWhatTheyDoNotTake()
    {
        const auto form = showForm();
        auto* parcelas = test::child<IntegerEdit>(form.get(), "Parcelas");
        auto* indice = test::child<DecimalEdit>(form.get(), "Indice");
        auto* valor = test::child<MoneyEdit>(form.get(), "Valor");
        // The filter takes digits plus the characters named. In the two boxes that also pass true,
        // a second comma is discarded as well: "1,2,5.a-" becomes "1,25".
        parcelas->filterKeys(".");
        indice->filterKeys(",", true);
        valor->filterKeys(",", true);
        valor->setBareWhileEditing(true);
        valor->setEmptyText("0,00");
        const struct {
            ValueEdit* box;
            QString typed, edited, left;
        } cases[] = {
            {parcelas, "1a2.3", "12.3", "12.3"},
            {indice, "1,2,5.a-", "1,25", "1,25"},
            {valor, "-2.500,7,5R$", "2500,75", "2.500,75"},
            {valor, "", "", "0,00"},
        };
        // The text is checked twice, while the box is being edited and after Tab. Valor turns
        // "-2.500,7,5R$" into "2500,75" without grouping as it is typed, then into "2.500,75" on
        // leaving, and an empty Valor is filled with its empty text. The filter only bars
        // characters and does not make the text a number: Parcelas keeps "12.3".
        for (const auto& [box, typed, edited, left] : cases) {
            test::type(box, typed);
            QCOMPARE(box->text(), edited);
            test::press(box, Qt::Key_Tab);
            QCOMPARE(box->text(), left);
        }

        valor->setValue(Decimal(234567890, 2));
        QCOMPARE(valor->text(), "2.345.678,90");
        // Takes the focus elsewhere first, so that setFocus really enters Valor and strips the
        // thousands dots.
        test::press(test::child<QLineEdit>(form.get(), "Nome"), Qt::Key_End);
        valor->setFocus(Qt::TabFocusReason);
        QCOMPARE(valor->text(), "2345678,90");

        // Pasting differs from typing: a text with one foreign character is refused whole, so
        // "12a" leaves the 7 in place rather than becoming 12. Ctrl+A has selected the 7, so an
        // accepted "45" replaces it.
        for (const auto& [pasted, kept] : {std::pair{"12a", "7"}, {"45", "45"}}) {
            parcelas->setValue(7);
            QGuiApplication::clipboard()->setText(pasted);
            test::press(parcelas, Qt::Key_A, Qt::ControlModifier);
            test::press(parcelas, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(parcelas->text(), kept);
        }
    }

    void calendarKeepsTheTime()
    {
        const auto form = showForm();
        auto* box = test::child<DateEdit>(form.get(), "Audiencia");
        box->setValue({QDate(2026, 3, 5), QTime(14, 30)});
        test::press(box, Qt::Key_F4);
        // The calendar is a window of its own, so it is looked up among the windows and the keys
        // go to whatever has the focus inside it.
        QWidget* popup = test::window("PopupCalendario");
        test::screenshot(popup, "calendar");
        QTest::keyClick(popup->focusWidget(), Qt::Key_Right);
        QTest::keyClick(popup->focusWidget(), Qt::Key_Return);
        test::settle();
        // Right moved one day on from the 5th and Return chose it; the calendar offers only days,
        // so 14:30 must be carried over from the old value.
        QCOMPARE(box->text(), "06/03/2026 14:30:00");
        QVERIFY(!test::findWindow("PopupCalendario"));
    }

    void takesDroppedText()
    {
        test::Dialogs dialogs;
        const auto form = showForm();
        registraDropTexto(form.get());
        // Made after registraDropTexto ran, so registering a form must also cover boxes added to
        // it later.
        auto* memo = new QPlainTextEdit("Antes");
        form->layout()->addWidget(captioned("Incluído depois", memo));
        auto* name = test::child<QLineEdit>(form.get(), "Nome");
        auto* date = test::child<DateEdit>(form.get(), "Prazo");
        name->setText("Antigo");

        QVERIFY(drop(name, "  Maria   da Silva "));
        // A text edit scrolls, so its drops arrive at the viewport and not at the edit itself.
        QVERIFY(drop(memo->viewport(), " e  depois"));
        QVERIFY(drop(date, "21.08.2023"));
        QVERIFY(drop(date, "ontem"));
        QVERIFY(drop(date, "1/8/2023"));
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile("/srv/autos.pdf")});
        // QMimeData can present URLs as plain text, so a box that only asked for text would take
        // the file's path.
        QVERIFY(!drop(name, file));

        // Runs of spaces shrink to one and the ends are trimmed. A line edit has its text
        // replaced, while the memo gets the drop as a new line below what it held.
        QCOMPARE(name->text(), "Maria da Silva");
        QCOMPARE(memo->toPlainText(), "Antes\ne depois");
        // Dots are read as date separators. The two later drops were refused, one dialog each, and
        // left this date alone.
        QCOMPARE(date->date(), QDate(2023, 8, 21));
        QCOMPARE(dialogs.takeTexts(), QStringList(2, "Quorvan - aviso: Data inválida, tente novamente!"));
    }

    void slidingChangesThePageAtOnce()
    {
        QStackedWidget stack;
        stack.addWidget(new QWidget);
        stack.addWidget(new QWidget);
        stack.show();
        // The next slide starts without waiting for the last one to end, so each change of page
        // has to hold while an earlier slide may still be running.
        for (const int page : {1, 0, 1}) {
            slideTo(&stack, stack.widget(page));
            QVERIFY(stack.widget(page)->isVisible());
            // The pages are plain widgets, so a QLabel inside the stack can only come from the
            // slide. It must still be narrow right after the start and be gone once the slide is
            // over.
            QVERIFY(stack.findChild<QLabel*>()->width() < stack.width() / 4);
        }
        QTRY_VERIFY(!stack.findChild<QLabel*>());
    }

    void dropDownsMakeTheirListsOnlyWhenNeeded()
    {
        // Boxes made in place make their lists only as told; these are the sizes and delegate that the others must
        // match, the second for a box that takes typed text.
        QWidget form;
        QList<QComboBox*> references;
        // The second reference is editable because an editable box has another size and may have
        // another delegate.
        for (bool editable : {false, true}) {
            auto* reference = new QComboBox(&form);
            reference->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            reference->setEditable(editable);
            references.append(reference);
        }
        auto* laidOut = named<QComboBox>("Laid");
        QComboBox* dropped = dropDown("Dropped");
        // As the editors' lists of case numbers: stepped by the wheel, shown whole, typed into.
        QComboBox* typed = dropDown("Typed", Wheel::Chooses);
        showItemsWhole(typed);
        takeTypedText(typed);
        typed->setInsertPolicy(QComboBox::NoInsert);
        // The box named Laid is not among these: it keeps the default size policy, so its size
        // need not match. It joins only the comparison of delegates.
        const QList<std::pair<QComboBox*, QComboBox*>> sized{{dropped, references[0]}, {typed, references[1]}};
        // Searches the children instead of calling view(), because QComboBox::view() makes the
        // list when there is none and would spoil the check.
        const auto madeAList = [](const QComboBox* box) { return box->findChild<QAbstractItemView*>() != nullptr; };
        for (QComboBox* box : references + QList{laidOut, dropped, typed})
            box->addItems({"Cível", "Execução de título extrajudicial"});
        // Moved twice: into a panel apart, and that panel into the form.
        form.setLayout(column({references[0], references[1], panel(row({laidOut, dropped})), captioned("Nº", typed)}));
        for (QComboBox* box : {laidOut, dropped, typed})
            QVERIFY2(!madeAList(box), qPrintable(box->objectName()));

        // Applies the style without showing the form, so that the sizes are compared as a layout
        // would first ask for them.
        form.ensurePolished();
        for (const auto& [box, reference] : sized) {
            QCOMPARE(box->sizeHint(), reference->sizeHint());
            QCOMPARE(box->minimumSizeHint(), reference->minimumSizeHint());
        }
        form.show();
        test::settle();
        // Showing the form must not make the lists either, for boxes that come from dropDown. The
        // box named Laid is held to this only up to the layout.
        for (QComboBox* box : {dropped, typed})
            QVERIFY2(!madeAList(box), qPrintable(box->objectName()));
        for (const auto& [box, reference] : sized + QList{std::pair{laidOut, references[0]}}) {
            box->showPopup();
            QVERIFY(box->view()->isVisible());
            // Each box has a delegate object of its own, so the classes are compared. The style
            // decides which one a drop-down needs, and a list made late must end up with the same.
            QCOMPARE(box->itemDelegate()->metaObject()->className(),
                     reference->itemDelegate()->metaObject()->className());
            box->hidePopup();
        }
        // Measured again because the lists now exist, and making them must not change what the
        // boxes ask for.
        for (const auto& [box, reference] : sized) {
            QCOMPARE(box->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
            QCOMPARE(box->sizeHint(), reference->sizeHint());
            QCOMPARE(box->minimumSizeHint(), reference->minimumSizeHint());
        }
    }

    void boxesLaidOutButNeverShownAreDestroyedQuietly()
    {
        // Laid out, and so watched for early style changes until styled, then destroyed unstyled with their form.
        for (QComboBox* box : {named<QComboBox>("Laid"), dropDown("Dropped")}) {
            // Setting the layout makes the box a descendant of the form, so both go at the end of
            // each round. There is nothing to compare: the test passes if the destruction does no
            // harm.
            QWidget form;
            form.setLayout(column({captioned("Nº", box)}));
        }
    }

    void aNarrowBoxShowsItsItemsWholeInItsList()
    {
        // A box that shares its row: its list, made only as it drops down, is as wide as its widest item, and again
        // once its items have changed.
        QWidget form;
        QComboBox* box = dropDown("Numeros");
        showItemsWhole(box);
        // Far narrower than a case number, so a list that merely took the width of its box would
        // cut the item off.
        box->setFixedWidth(60);
        form.setLayout(column({box}));
        box->addItems({"1", "0001234-56.2024.8.26.0100"});
        form.show();
        test::settle();
        QVERIFY(box->findChild<QAbstractItemView*>() == nullptr);
        // The empty text adds nothing, so the first round measures a list just made. The second
        // adds a wider item to a list that already exists and has to grow. The widest item is the
        // last one in both rounds.
        for (const QString& longer : {QString(), QString("0001234-56.2024.8.26.0100 (principal, desde 2019)")}) {
            if (!longer.isEmpty())
                box->addItem(longer);
            box->showPopup();
            QVERIFY(box->view()->isVisible());
            QVERIFY(box->view()->width() >= box->fontMetrics().horizontalAdvance(box->itemText(box->count() - 1)));
            box->hidePopup();
        }
    }

    void dropDownsAnswerTheKeyboardBeforeTheirListIsMade()
    {
        // Set by code, stepped with the keys and searched by a typed letter before any list exists; the list then
        // opens on the item reached, with every item.
        QWidget form;
        auto* laidOut = named<QComboBox>("Laid");
        QComboBox* dropped = dropDown("Dropped");
        form.setLayout(column({laidOut, dropped}));
        form.show();
        test::settle();
        for (QComboBox* box : {laidOut, dropped}) {
            box->addItems({"Cível", "Execução", "Trabalhista"});
            box->setCurrentIndex(1);
            // The signal tells of choices made by the user, so the two keys below must give one
            // each, with the same count whether or not a list exists.
            QSignalSpy activated(box, &QComboBox::activated);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentText(), "Trabalhista");
            // The letter finds its item by going round past the end, from Trabalhista at row 2 to
            // Cível at row 0.
            QTest::keyClick(box, Qt::Key_C);
            QCOMPARE(box->currentText(), "Cível");
            QCOMPARE(activated.count(), 2);
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            // From here on view() may be called, as the popup has already made the list.
            QVERIFY(box->view()->isVisible());
            QCOMPARE(box->view()->model()->rowCount(), 3);
            QCOMPARE(box->view()->currentIndex().row(), 0);
            box->hidePopup();
        }
    }

    void aDropDownTakesTypedTextAsAnEditableBoxDoes()
    {
        // Reached with Tab, typed into and completed, stepped with the keys, and Enter pressed on texts that name an
        // item and one that names none: as a box made editable in place, which has made its list, and with no list
        // made until it drops down.
        QWidget form;
        auto* before = named<QLineEdit>("Before");
        auto* reference = named<QComboBox>("Reference");
        reference->setEditable(true);
        QComboBox* typed = dropDown("Typed", Wheel::Chooses);
        takeTypedText(typed);
        form.setLayout(column({before, reference, typed, named<QLineEdit>("After")}));
        form.show();
        test::settle();
        QList<QStringList> answers;
        // Both boxes go through the same steps, each adding one line per step to its answer. The
        // editable reference goes first and sets what is expected of the other.
        for (QComboBox* box : {reference, typed}) {
            // Without this, Enter on "CTR-559", which names no item, would add it to the list.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems({"0001234-56.2020.8.26.0100", "0007654-32.2021.8.26.0001", "CTR-55"});
            box->setCurrentIndex(0);
            QSignalSpy activated(box, &QComboBox::activated);
            QStringList answer;
            // Records focus, text, index and number of items after a step. A box that takes text
            // is the focus proxy of its line edit, so "in" is noted while the user types.
            const auto note = [&] {
                QWidget* focus = QApplication::focusWidget();
                answer.append(QString("%1 %2 %3 %4")
                                  .arg(focus == box ? "in" : "out", box->currentText())
                                  .arg(box->currentIndex())
                                  .arg(box->count()));
            };
            before->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The reference stands between Before and Typed in the tab order, so reaching the
            // second box takes one more Tab.
            if (box == typed)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            note();
            // In turn: the start of an item, to be completed; an item in the wrong case; and a
            // text one character longer than an item, which must not pass for it.
            for (const QString& text : {QString("0007"), QString("ctr-55"), QString("CTR-559")}) {
                box->lineEdit()->selectAll();
                QTest::keyClicks(box->lineEdit(), text);
                note();
                QTest::keyClick(box->lineEdit(), Qt::Key_Return);
                note();
            }
            QTest::keyClick(box, Qt::Key_Up);
            note();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            note();
            answer.append(QString::number(activated.count()));
            answers.append(answer);
        }
        QCOMPARE(answers[1], answers[0]);
        // Fixes one line outright, since two boxes that both ignored the keys would also agree.
        // Typing "0007" has completed the text, but the index is still 0 because Enter has not
        // been pressed.
        QCOMPARE(answers[1][1], "in 0007654-32.2021.8.26.0001 0 3");
        QCOMPARE(QApplication::focusWidget()->objectName(), "After");
        QCOMPARE(typed->size(), reference->size());
        // The pictures can be compared because both boxes have by now had the same steps and
        // neither has the focus.
        QCOMPARE(typed->grab().toImage(), reference->grab().toImage()); // And it looks as the editable box does.
        // All of the typing, completing and stepping above had to work without a list; only
        // opening the box makes one, with its three items.
        QVERIFY(typed->findChild<QAbstractItemView*>() == nullptr);
        typed->showPopup();
        QVERIFY(typed->view()->isVisible());
        QCOMPARE(typed->view()->model()->rowCount(), 3);
        typed->hidePopup();
    }

    void numberListsTakeTheWheel()
    {
        // A list of case numbers steps with the wheel as a plain box does; other drop-downs leave it to their form.
        QWidget form;
        QComboBox* chooses = dropDown("Chooses", Wheel::Chooses);
        QComboBox* scrolls = dropDown("Scrolls");
        QComboBox* typed = dropDown("Typed", Wheel::Chooses);
        takeTypedText(typed);
        form.setLayout(column({chooses, scrolls, typed}));
        form.show();
        test::settle();
        // One notch towards the user moves a box that chooses from item 0 to item 1. The other
        // must stay at 0 and leave the event unaccepted, as an accepted one would not reach the
        // form that is to scroll.
        for (const auto& [box, expected] : {std::pair{chooses, 1}, std::pair{scrolls, 0}, std::pair{typed, 1}}) {
            box->addItems({"0001234-56.2020.8.26.0100", "0007654-32.2021.8.26.0001"});
            box->setCurrentIndex(0);
            QWheelEvent wheel({5, 5}, box->mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(box, &wheel);
            QCOMPARE(box->currentIndex(), expected);
            QCOMPARE(wheel.isAccepted(), box != scrolls);
        }
        // Choosing with the wheel goes with the focus policy of an ordinary combo box.
        QCOMPARE(chooses->focusPolicy(), QComboBox().focusPolicy());
    }

    void captionsMeasureAsQtLabels()
    {
        // A caption's line against a label of Qt's own, styled alike: as made, with another text, font or alignment.
        QWidget form;
        auto* layout = column({});
        form.setLayout(layout);
        QList<std::pair<QLabel*, QLabel*>> pairs;
        // Beside plain text: none at all, a tab and an ampersand, which Qt can treat specially
        // when it measures or draws text.
        for (const QString& text : {QString("Nº do Processo"), QString(), QString("Tp.\tAndamento"),
                                    QString("Lev. parte contrária & Honorários")}) {
            QWidget* caption = captioned(text, new QLineEdit);
            QLabel* reference = label({}, text, "caption");
            // Side by side in the same form, so both inherit the same font and style, and a
            // difference can come only from the measuring.
            layout->addLayout(row({caption, reference}));
            pairs.append(std::pair(caption->findChild<QLabel*>(), reference));
        }
        // The argument names the stage in the failure message. The changes add up, so the last
        // stage measures a longer, larger, centred and wrapped text.
        const auto compare = [&](const char* when) {
            form.ensurePolished();
            for (const auto& [heading, reference] : pairs) {
                QVERIFY2(heading->sizeHint() == reference->sizeHint(), when);
                QVERIFY2(heading->minimumSizeHint() == reference->minimumSizeHint(), when);
            }
        };
        compare("as made");
        // Changed after a first measurement, so a size kept from before would show up as a
        // difference.
        for (const auto& [heading, reference] : pairs) {
            for (QLabel* label : {heading, reference})
                label->setText(label->text() + " (longer)");
        }
        compare("with another text");
        QFont larger = form.font();
        larger.setPointSize(larger.pointSize() + 6);
        for (const auto& [heading, reference] : pairs) {
            for (QLabel* label : {heading, reference}) {
                label->setFont(larger);
                label->setAlignment(Qt::AlignCenter);
            }
        }
        compare("larger and centred");
        for (const auto& [heading, reference] : pairs) {
            for (QLabel* label : {heading, reference}) {
                // With wrapping, the height depends on the width, so the hints can no longer come
                // from a single line of text.
                label->setWordWrap(true);
                label->setMinimumWidth(40);
            }
        }
        compare("wrapped");
    }

    // Takes pictures and checks no values; it fills the boxes with typical content, so 12500050 at
    // scale 2 stands in Valor as an amount of 125000.50.
    void looks()
    {
        const auto form = showForm();
        test::child<ValueEdit>(form.get(), "Valor")->setValue(Decimal(12500050, 2));
        test::child<ValueEdit>(form.get(), "Juros")->setValue(Decimal(125, 1));
        test::child<ValueEdit>(form.get(), "Prazo")->setValue(QDate(2026, 8, 28));
        test::child<ValueEdit>(form.get(), "Audiencia")->setValue({QDate(2026, 8, 28), QTime(20, 0)});
        auto* checked = new QCheckBox("Urgente");
        auto* chosen = new QRadioButton("Física");
        auto* combo = new QComboBox;
        checked->setChecked(true);
        chosen->setChecked(true);
        combo->addItems({"Cível", "Trabalhista", "Tributária"});
        form->layout()->addWidget(panel(row({checked, new QCheckBox("Sigiloso"), chosen, new QRadioButton("Jurídica"),
                                             combo, chip("A", "Interno", true), chip("B", "Acordo"), stretch})));
        // Lets the row just added be laid out before the picture is taken.
        test::settle();
        test::screenshot(form.get(), "inputs");
        combo->showPopup();
        // An open list is a window of its own and would be missing from a picture of the form.
        test::screenshot(combo->view()->window(), "combo");
    }
};

QUORVAN_TEST_MAIN(InputsTest)
#include "tst_inputs.moc"
