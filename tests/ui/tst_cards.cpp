/*
 * Drives card lists through simulated mouse and keyboard input and compares selection, expansion,
 * scrolling, layout and wrapping with fixed expectations. Test data comes from two builders: one
 * makes plain cards with consecutive keys, the other a two-row query result that is turned into
 * cards by its column names. A typical test fills a list, shows it at a fixed size, lets the event
 * loop settle, and then acts and reads back state. Signal spies have to exist before the action
 * whose signals they count. The last test compares nothing itself and hands two filled lists to
 * the screenshot helper.
 */
#include "shared/navigation.h"
#include "shared/requests/people.h"
#include "support/cards.h"
#include "support/look.h"
#include "support/test.h"
#include "ui/cards/cardview.h"
#include "ui/cards/labelcards.h"
#include "ui/widgets.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>

using namespace quorvan;
using namespace quorvan::ui;

namespace {

// Keys run from first to first + count - 1, so in a list filled with numbered(1, n) the card at
// index i has key i + 1. Several tests rely on that to turn a key into a position. A count of zero
// gives an empty list.
QList<Card> numbered(int first, int count)
{
    QList<Card> cards;
    for (int key = first; key < first + count; ++key) {
        // The second line is long on purpose of the layout tests: it needs more rows in a narrow
        // list, which makes card heights depend on width.
        cards.append({.key = key,
                      .lines = {{.value = CardText::strong("Andamento " + QString::number(key))},
                                {.value = {"Juntada de petição de manifestação sobre o laudo pericial contábil"}}},
                      .expandable = true});
    }
    return cards;
}

// Two records over the same twelve columns, with mixed upper and lower case in the names. The
// first has a value everywhere; the second mixes nulls, an empty string, blanks and a colour name
// that does not parse, to exercise the fallbacks.
db::Rows searchResult()
{
    QList<db::Column> columns;
    for (const char* name :
         {"Cod_Pasta", "Caption_FontColor", "INF_FontName", "INF_FontStyle", "LBL_Pasta", "LBL_Pasta_FONTSTYLE",
          "LBL_Autor", "lbl_autor_ComandoExecute", "LBL_Ação", "lbl_Oculto", "LBL_Situação", "LBL_Situação_FONTCOLOR"})
        columns.append({name});
    // The values are one flat sequence, twelve to a record, in the order of the columns above.
    // Adding a column means adding a value at the same place in both records, or the later ones
    // shift.
    return {columns,
            {7,
             "#666666",
             "Ausente",
             "fsItalic",
             "CIV-0007",
             "fsBold",
             "Maria   d'Ávila ",
             "ABREFORMPESSOA<utilizarbusca>Maria</utilizarbusca>",
             "Indenização por danos morais e materiais decorrentes de acidente de trânsito",
             "x",
             "Ativo",
             "#1E8E3E",
             9,
             nullptr,
             nullptr,
             "",
             "TRAB-0009",
             "fsBold",
             "Transportadora Serra Azul Ltda.",
             nullptr,
             "  ",
             "x",
             "Suspenso",
             "vermelho"}};
}

// Resizing comes before showing so that the first visible layout already has the wanted size.
// Settling afterwards lets pending layout and paint events run before a test measures or clicks.
void show(QWidget& widget, QSize size = {370, 420})
{
    widget.resize(size);
    widget.show();
    test::settle();
}

} // namespace

// Qt Test runs the private slots one after another as separate tests. Each builds its own widgets,
// so none depends on what an earlier one left behind.
class CardsTest : public QObject {
    Q_OBJECT

private slots:
    void buildsCardsFromLabelColumns()
    {
        const QList<Card> cards = labelCards(searchResult());
        // The second record yields three lines: its blank LBL_Ação is dropped, and lbl_Oculto
        // gives no line although it holds a value.
        QCOMPARE(cards[1].key, 9);
        QCOMPARE(cards[1].text(), "Pasta TRAB-0009\nAutor Transportadora Serra Azul Ltda.\nSituação Suspenso");
        // "vermelho" is not a colour that Qt can parse, so the text keeps an invalid colour,
        // meaning none was set.
        QVERIFY(!cards[1].lines[2].value.color.isValid());

        const QList<CardLine> lines = cards[0].lines;
        QCOMPARE(lines[0].label.color, QColor("#666666"));
        // The column's own fsBold replaces the record's fsItalic and is not combined with it.
        // LBL_Autor has no style column, so the italic applies there.
        QVERIFY(lines[0].value.style == FontStyle{.bold = true});
        QVERIFY(lines[1].value.style == FontStyle{.italic = true});
        // Runs of blanks shrink to one and the trailing blank goes: "Maria   d'Ávila " becomes
        // "Maria d'Ávila".
        QCOMPARE(lines[1].value.text, "Maria d'Ávila");
        QCOMPARE(lines[3].value.color, QColor("#1E8E3E"));
    }

    void doubleClickFollowsALinkOrActivates()
    {
        QStringList searched;
        // The handler below captures a local by reference, so it must be unregistered before that
        // local dies. The guard is declared after searched and therefore runs first, also when a
        // failed comparison returns early.
        const auto forget = qScopeGuard(&Navigation::clear);
        Navigation::provide<AbrePessoa>([&](const auto& request, QObject*) { searched.append(*request.busca); });
        CardList list("Lista");
        QSignalSpy activated(&list, &CardList::activated);
        list.setCards(labelCards(searchResult()));
        show(list);

        // The author's text carries a command, so the double click goes to the navigation handler
        // and activated stays silent. The second double click hits plain text and activates card
        // 9.
        test::doubleClickCard(&list, 7, "Maria d'Ávila");
        QCOMPARE(searched, {"Maria"});
        QCOMPARE(activated.size(), 0);
        test::doubleClickCard(&list, 9, "Suspenso");
        QCOMPARE(activated.takeFirst().first().value<CardRef>().key, 9);
    }

    void keepsTheOrderOfSelection()
    {
        CardList list("Lista");
        list.setMultiSelection(true);
        // Key 99 is not among 1 to 5, so the selection falls back to the first card.
        list.setCards(numbered(1, 5), 99);
        show(list);
        QCOMPARE(list.selectedKeys(), {1});

        // Starting from {1}, the clicks give {1, 4}, {1, 4, 2}, {1, 4, 2, 3} and, as the second
        // click on 3 takes it out again, {1, 4, 2}. Current then falls back to 2, the latest key
        // still selected.
        for (const int key : {4, 2, 3, 3})
            test::clickCard(&list, key, Qt::ControlModifier);
        QCOMPARE(list.selectedKeys(), QList({1, 4, 2}));
        QCOMPARE(list.current()->key, 2);

        // A Ctrl-click takes out that key only, not a longer one that begins with it.
        CardList longa("Longa");
        longa.setMultiSelection(true);
        longa.setCards(numbered(1, 12), 99);
        show(longa);
        test::clickCard(&longa, 11, Qt::ControlModifier);
        QCOMPARE(longa.selectedKeys(), QList({1, 11}));
        test::clickCard(&longa, 1, Qt::ControlModifier);
        QCOMPARE(longa.selectedKeys(), {11});

        // Takes an index, not a key. The event is sent straight to the viewport in its own
        // coordinates, so the list has handled it when the call returns.
        const auto rightClick = [&](int index) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, list.view()->rectOf({index + 1, index}).center(), {});
            QCoreApplication::sendEvent(list.view()->viewport(), &event);
        };
        QSignalSpy menus(&list, &CardList::contextMenuRequested);
        // Index 3 is key 4, which is already selected, so the whole selection stays for the menu.
        // Index 2 is key 3, which is not, so it replaces the selection. Both ask for a menu.
        rightClick(3);
        QCOMPARE(list.selectedKeys(), QList({1, 4, 2}));
        rightClick(2);
        QCOMPARE(list.selectedKeys(), {3});
        QCOMPARE(menus.size(), 2);

        // Created this late so that the clicks above are not counted: showing an error must clear
        // the selection and report that once.
        QSignalSpy changes(&list, &CardList::selectionChanged);
        list.showError("Falhou");
        QVERIFY(!list.current());
        QCOMPARE(changes.size(), 1);
    }

    void groupsLoadTheirChildren()
    {
        CardList list("Lista", CardList::Levels::Groups);
        list.setChildTexts("Carregando", "Vazio");
        QSignalSpy requests(&list, &CardList::childrenRequested);
        const auto rowText = [&](int row) { return list.view()->model()->index(row, 0).data().toString(); };
        // Key 2 names the group to open. Its children are requested during this call, which is why
        // the spy is connected earlier. The rows are then group 1, group 2, the loading text and
        // group 3.
        list.setCards(numbered(1, 3), 2);
        show(list);
        QCOMPARE(requests.takeFirst().first(), 2);
        QCOMPARE(rowText(2), "Carregando");
        QVERIFY(!list.current());

        // Keys of the two levels may coincide.
        list.setChildren(2, numbered(2, 3), 3);
        // The fields are key, index among its siblings and parent key: children 2, 3 and 4 of
        // group 2 put key 3 at index 1.
        QVERIFY(list.current() == CardRef({3, 1, 2}));

        test::clickCard(&list, 3);
        QVERIFY(!list.current());
        // By now group 3 is open, so this late answer for group 2 must not disturb the loading
        // text in row 3.
        list.setChildren(2, numbered(10, 2));
        QCOMPARE(rowText(3), "Carregando");
        list.setChildrenError(3, "Sem conexão");
        QCOMPARE(rowText(3), "Sem conexão");
        // Expanding again after an error asks for the children once more. With the request from
        // the click that makes the two counted below, the first having been taken from the spy
        // already.
        list.expand(3);
        list.setChildren(3, {});
        QCOMPARE(rowText(3), "Vazio");
        QCOMPARE(requests.size(), 2);

        test::clickCard(&list, 3);
        QVERIFY(!list.expandedKey());
        QCOMPARE(list.view()->model()->rowCount(), 3);
    }

    void worksByKeyboard()
    {
        CardList list("Lista");
        list.setMultiSelection(true);
        // Answers within the signal itself, so the children are present before the key press that
        // opened the group returns.
        connect(&list, &CardList::childrenRequested, &list, [&](int key) { list.setChildren(key, numbered(20, 2)); });
        QSignalSpy activated(&list, &CardList::activated);
        list.setCards(numbered(1, 3));
        show(list);

        // Each step starts from the state the previous one left, so their order matters. Ctrl+Down
        // moves without changing the selection, and Ctrl+Space then adds 21. After End, Up is
        // expected to land on card 2, not on child 21.
        const std::tuple<Qt::Key, Qt::KeyboardModifiers, QList<int>> steps[] = {
            {Qt::Key_Down, {}, {2}},
            {Qt::Key_Right, {}, {20}},
            {Qt::Key_Down, Qt::ControlModifier, {20}},
            {Qt::Key_Space, Qt::ControlModifier, {20, 21}},
            {Qt::Key_Left, {}, {2}},
            {Qt::Key_Right, {}, {20}},
            {Qt::Key_End, {}, {3}},
            {Qt::Key_Up, {}, {2}},
            {Qt::Key_Return, {}, {2}},
        };
        for (const auto& [key, modifiers, selected] : steps) {
            test::press(list.view(), key, modifiers);
            QCOMPARE(list.selectedKeys(), selected);
        }
        QCOMPARE(activated.size(), 1);
    }

    void showsTheRememberedOneOfThousands()
    {
        CardList list("Lista");
        list.setCards(numbered(1, 5000), 4000);
        QElapsedTimer clock;
        clock.start();
        show(list);
        // Polls, because the scroll position may need several turns of the event loop to reach the
        // remembered card. The elapsed time is logged and has no limit.
        QTRY_VERIFY(list.view()->viewport()->rect().contains(list.view()->rectOf(*list.current())));
        qInfo() << "5000 cards shown in" << clock.elapsed() << "ms";

        const int before = list.view()->rectOf(*list.current()).height();
        // Key 4000 sits at index 3999. The card is edited as a copy and handed back, and the row
        // must grow without waiting for the event loop.
        Card longer = list.cards()[3999];
        longer.lines.append({.value = {"Outra linha"}});
        list.updateCard(longer);
        QVERIFY(list.view()->rectOf(*list.current()).height() > before);
    }

    void arrowsScrollWhileHeld()
    {
        CardList list("Lista");
        list.setCards(numbered(1, 8));
        show(list);
        auto* down = test::child<QToolButton>(&list, "PnlDown");
        QVERIFY(!test::child(&list, "PnlUp")->isVisible());

        QVERIFY(down->mapTo(&list, QPoint()).x() >= list.view()->viewport()->width()); // It covers no card.
        // The button is pressed and not released: holding it has to scroll to the end, where the
        // arrow hides. A hidden button that still counted as down could go on repeating, hence the
        // isDown check.
        QTest::mousePress(down, Qt::LeftButton);
        QTRY_VERIFY(!down->isVisible());
        QCOMPARE(list.view()->verticalScrollBar()->value(), list.view()->verticalScrollBar()->maximum());
        QVERIFY(!down->isDown());
        QVERIFY(test::child(&list, "PnlUp")->isVisible());
    }

    void arrowsComeWithTheFirstCardsOfAListShownEmpty()
    {
        CardList list("Lista");
        list.showLoading();
        show(list);
        // Looks the arrow up directly because its absence is the expected result here; it appears
        // once there are cards to scroll.
        QVERIFY(!list.findChild<QToolButton*>("PnlDown"));

        list.setCards(numbered(1, 8));
        test::settle();
        auto* down = test::child<QToolButton>(&list, "PnlDown");
        QVERIFY(down->isVisible() && !test::child(&list, "PnlUp")->isVisible());
        QTest::mousePress(down, Qt::LeftButton);
        QTRY_VERIFY(test::child(&list, "PnlUp")->isVisible());
        QTest::mouseRelease(down, Qt::LeftButton);
    }

    void barArrowsGiveWayInAShortList()
    {
        CardList list("Lista");
        list.setCards(numbered(1, 8));
        auto* down = test::child<QToolButton>(&list, "PnlDown");
        // Going back to 420 checks that an arrow hidden for lack of height returns when there is
        // room again.
        for (const int height : {420, 48, 420}) {
            show(list, {370, height});
            test::verifyLaidOut(&list);
            QCOMPARE(down->isVisible(), height > 48);
        }
    }

    /// A list that keeps the room of its first cards is as tall as they are at the width that each layout gives it,
    /// within that layout: cards set before it was ever laid out, then a narrower window.
    void takesTheRoomOfItsCardsAtEachWidth()
    {
        QWidget host;
        auto* list = new CardList("Lista", CardList::Levels::Records, &host);
        host.setLayout(column({list, stretch}));
        list->setRoomFor(2, 40);
        list->setCards(numbered(1, 3));
        // Reads the row heights afresh at the current width, so it can be called again after the
        // resize. Two rows are summed because the list was told to keep room for two of its three
        // cards.
        const auto room = [&] {
            return list->view()->sizeHintForRow(0) + list->view()->sizeHintForRow(1) + 2 * list->view()->frameWidth();
        };
        show(host, {370, 600});
        const int wide = list->view()->height();
        QCOMPARE(wide, room());
        host.resize(150, 600);
        // Applies the new width immediately. At 150 pixels the text wraps onto more lines, so the
        // same two cards need a taller view than at 370.
        host.layout()->activate(); // no turn of the event loop
        QCOMPARE(list->view()->width(), 150);
        QVERIFY2(list->view()->height() > wide, qPrintable(QString::number(list->view()->height())));
        QCOMPARE(list->view()->height(), room());
    }

    /// A list whose room changes is given its new height by every layout that holds it within the change, as a widget
    /// shown is: a column of sections never stands, and is read, for a few turns at the height that the list needed.
    void passesItsNewRoomUpEveryLayoutAtOnce()
    {
        QWidget host;
        QWidget* secao = panelIn(&host);
        QWidget* dentro = panelIn(secao);
        auto* list = new CardList("Lista", CardList::Levels::Records, dentro);
        dentro->setLayout(column({list}));
        secao->setLayout(column({dentro}));
        host.setLayout(column({secao, stretch}));
        list->setRoomFor(2, 40);
        list->setCards(numbered(1, 3));
        show(host, {370, 600});
        // What surrounds the view and the list is measured, not assumed, and must be read before
        // the cards change. Afterwards the same differences have to hold around the smaller list.
        const int around = list->height() - list->view()->height();
        const int two = list->height();
        const int outside = secao->height() - two;

        // One card takes less room than the two reserved, so the list has to shrink, and the outer
        // section with it.
        list->setCards(numbered(1, 1)); // no turn of the event loop
        QVERIFY2(list->height() < two, qPrintable(QString::number(list->height())));
        QCOMPARE(list->height(), list->view()->height() + around);
        QCOMPARE(secao->height(), list->height() + outside);
    }

    void wrapsWithinTheWidth()
    {
        CardFonts fonts;
        const CardFont& font = fonts.of({});
        // Measured from the text itself, so that "recurso especial" just fits and "provido" moves
        // to the next line whatever font is in use.
        const int width = font.width(u"recurso especial");
        QCOMPARE(font.wrap("recurso especial provido\r\nem parte", width, 6),
                 QStringList({"recurso especial", "provido", "em parte"}));
        const QString number = "0001234-56.2024.8.26.0100";
        // The number has no blank to break at, so it is split inside. Joining the pieces must give
        // back the same characters, with no hyphen added and nothing lost.
        QCOMPARE(font.wrap(number, width, 6).join(QString()), number);
        // With a single line allowed the rest is cut, and the ellipsis has to fit within the width
        // too.
        const QStringList cut = font.wrap(number, width, 1);
        QVERIFY(cut.size() == 1 && cut[0].endsWith(u'…') && font.width(cut[0]) <= width);
        // A width too small for any character still places one per line, so "abc" takes three
        // lines and wrapping comes to an end.
        QCOMPARE(font.wrap("abc", -5, 6).size(), 3);
    }

    void looks()
    {
        // Odd keys get the success colour and even ones the warning colour, so both show among the
        // three entries. The preview is held to one line.
        const auto entry = [](int key, const QString& group, const QString& title, const QString& preview) {
            return Card{.key = key,
                        .badge = CardBadge{group, key % 2 ? color::success : color::warning},
                        .lines = {{.value = CardText::strong(title), .trailing = CardText::note("14/03/2026")},
                                  {.value = CardText::note(preview), .maxLines = 1}},
                        .actions = {{"anexo", icon("attach", color::muted)}}};
        };
        const auto number = [](int key, const QString& badge, const QString& title, const QString& court) {
            return Card{.key = key,
                        .badge = CardBadge{badge, color::blue},
                        .lines = {{.value = CardText::strong(title)}, {.value = CardText::note(court)}}};
        };
        auto* cases = new CardList("Processos");
        QList<Card> cards = labelCards(searchResult()) + numbered(20, 6);
        // Indexes 0 and 1 are the two query cards, so 2, 3 and 4 are the plain cards with keys 20,
        // 21 and 22. Each shows a different decoration: tags with a marker, struck-out text, and
        // an icon.
        cards[2].tags = {{"Urgente", color::danger}, {"Justiça gratuita"}};
        cards[2].marker = color::danger;
        cards[3].struckOut = true;
        cards[4].icon = icon("folder", color::blue);
        cases->setCards(cards);

        auto* entries = new CardList("Andamentos", CardList::Levels::Groups);
        entries->setCards({number(1, "12", "1002345-67.2024.8.26.0100", "3ª Vara Cível de São Paulo"),
                           number(2, "AGR", "2004567-12.2025.8.26.0000", "Agravo de instrumento")});
        entries->setChildren(1,
                             {entry(1, "P", "Contestação", "Protocolada contestação com preliminar de ilegitimidade"),
                              entry(2, "I", "Audiência de conciliação designada pelo juízo", "Pauta de abril"),
                              entry(3, "C", "Citação", {})},
                             2);
        // The lists are created without a parent; the panel adopts them through its layout, so
        // deleting it at the end of the test deletes them as well.
        const std::unique_ptr<QWidget> both(panel(row({cases, entries}, margin)));
        show(*both, {760, 480});
        test::screenshot(both.get(), "cards");
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the generated moc code has to be
// included after it, at the end.
QUORVAN_TEST_MAIN(CardsTest)
#include "tst_cards.moc"
