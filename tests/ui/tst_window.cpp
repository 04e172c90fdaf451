/*
 * Drives windows built from the application's own widgets through opening, closing, keyboard use,
 * scrolling and changes of state. A small editor with a replaceable save step and a question on
 * closing serves the window tests, and a variant of it covers the deferred show. Many results
 * arrive through the event loop, so the tests settle or wait before they check, and clicks meant
 * for a modal box are queued before it opens. The label tests give a measured label and a plain
 * QLabel the same settings and demand equal sizes or equal pixels.
 */
#include "shared/background.h"
#include "support/look.h"
#include "support/test.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/measuredlabel.h"
#include "ui/statepane.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <numeric>

using namespace quorvan;

// Stands in for an editor or a main window of the application: two inputs, a pane that shows its
// empty state, and a bar with one command. The kind chooses the object name and the title buttons,
// so a test can have both kinds open and still tell them apart by name.
class Editor : public ui::Window {
    Q_OBJECT

public:
    explicit Editor(ui::WindowKind kind = ui::WindowKind::Dialog)
        : Window(kind == ui::WindowKind::Dialog ? "FrmEditor" : "FrmModulo",
                 kind == ui::WindowKind::Dialog ? ui::WindowButtons::Close : ui::WindowButtons::All, kind)
    {
        setTitle("Cadastro de Exemplo");
        auto* commands = new ui::CommandBar("PnlModifica");
        // The lambda looks up the member at each press, so a test may set it after the window is
        // built.
        commands->addCommand("BtnSalvar", "save", "Salvar", [this] { save(); });
        auto* list = new ui::StatePane("PnlLista", new QPlainTextEdit);
        list->showEmpty("Nenhum registro");
        auto* second = new ui::ButtonEdit("EdtSegundo");
        auto* first = ui::named<QLineEdit>("EdtPrimeiro");
        setBody(
            ui::column({ui::row({ui::captioned("Nome", first), ui::captioned("Tipo", second)}, ui::spacing, ui::margin),
                        {list, 1},
                        commands},
                       0));
        resize(520, 320);
    }

    // What the save command runs. It must be set before the command is pressed, as calling an
    // empty std::function throws.
    std::function<void()> save;

    // Whether closing asks first. Tests that are not about the question turn it off, so that no
    // modal box holds up their close.
    bool asks = true;

protected:
    // With the question turned off, the short circuit lets the window close without opening a box;
    // otherwise the answer decides.
    bool mayClose() override { return !asks || messages::confirm("Exemplo", "Fechar?"); }
};

/// Built long enough to be shown a turn later.
class LateEditor : public Editor {
    Q_OBJECT

public:
    LateEditor()
    {
        asks = false;
        showInTurnAfterBuild();
    }
};

class Windows : public QObject {
    Q_OBJECT

private slots:
    void existsOnceUntilClosed()
    {
        test::Dialogs dialogs;
        // A QPointer turns null when its object is destroyed, which is how the tests see that a
        // closed window is really gone.
        const QPointer editor = ui::single<Editor>();
        editor->showCentred(nullptr);
        test::type(test::window("FrmEditor"), "EdtPrimeiro", "Ação");
        test::press(test::child(editor, "EdtPrimeiro"), Qt::Key_Tab);
        // Tab must go into the input of the second captioned field, so the captions and the
        // wrappers around the inputs take no stop of their own.
        QCOMPARE(editor->focusWidget()->objectName(), "EdtSegundo");
        test::screenshot(editor, "frame");

        // The answer is set before the click, because the click itself opens the box that needs
        // it.
        dialogs.answer("Não");
        test::click(editor, "PnlFechar");
        // After a refusal the same window must still be handed out, not a second one.
        QCOMPARE(ui::single<Editor>(), editor);
        dialogs.answer("Sim");
        test::click(editor, "PnlFechar");
        QVERIFY(!editor);
        // Two closings were tried, so exactly two questions must have been asked: none was skipped
        // and none came twice.
        QCOMPARE(dialogs.take().size(), 2);
    }

    void aWindowThatShowsLaterShowsInATurnApartFromItsBuilding()
    {
        // A timer due as the window is built gets its turn before the show, as input would.
        int beats = 0;
        QTimer heart;
        heart.setTimerType(Qt::PreciseTimer);
        heart.callOnTimeout([&] { ++beats; });
        // Beats each millisecond while the event loop runs. A count that grows between building
        // and showing proves that the loop got a turn in between.
        heart.start(1);
        QPointer<LateEditor> editor;
        int beatsAtBuild = -1;
        // Starts as true, so the check below also fails if the posted step did not run at all.
        bool shownBeforePostedStep = true;
        QList<bool> shows; // Whether it was visible at each: what the main window steps aside on, once the show came.
        // The building runs as a posted step, so the event loop has control again only when the
        // whole lambda has returned.
        background::post([&] {
            editor = new LateEditor;
            QObject::connect(editor, &ui::Window::shownInItsTurn, editor, [&] { shows.append(editor->isVisible()); });
            // Three requests to show, made before the turn has come, must end in a single show;
            // the recorded signals prove it below.
            editor->showCentred(nullptr);
            editor->bringToFront();
            editor->showCentred(nullptr);
            QVERIFY(!editor->isVisible() && editor->isShowPending());
            // A show still on its way counts as work, so code that waits for idleness also waits
            // for the window.
            QVERIFY(!background::isIdle());
            // Posted after the show was asked for, yet it must still find the window hidden: the
            // show gives way to steps already waiting.
            background::post([&] { shownBeforePostedStep = editor->isVisible(); });
            // Blocks the event loop for three beats of the timer, so a beat is due but cannot be
            // counted until this step returns.
            QThread::msleep(3);
            beatsAtBuild = beats;
        });
        int beatsAtShow = -1;
        test::waitFor([&] { return editor && editor->isVisible(); }, "the show");
        beatsAtShow = beats;
        QVERIFY(!shownBeforePostedStep);
        QVERIFY(!editor->isShowPending());
        // At least one beat was counted after the step ended and before the window was seen, so
        // the show did not follow on directly from the building.
        QCOMPARE_GT(beatsAtShow, beatsAtBuild);
        QCOMPARE(QApplication::activeWindow(), editor.data());
        QCOMPARE(editor->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
        test::settle();
        QVERIFY(editor->isVisible());
        // One entry means that the three requests made one show, and its value that the window was
        // already visible when the signal came.
        QCOMPARE(shows, QList{true});
        editor->close();

        // Closed or destroyed before its turn, it never shows, and its show is no longer work on its way.
        int showsOfGone = 0;
        const QPointer closed = new LateEditor;
        QObject::connect(closed, &ui::Window::shownInItsTurn, [&] { ++showsOfGone; });
        closed->showCentred(nullptr);
        // Closing a window whose show is still pending must cancel the show, not merely hide a
        // window that then appears.
        closed->close();
        auto* destroyed = new LateEditor;
        QObject::connect(destroyed, &ui::Window::shownInItsTurn, [&] { ++showsOfGone; });
        destroyed->showCentred(nullptr);
        // Destroying the window must also withdraw its pending show; otherwise the program would
        // stay busy over a window that no longer exists.
        delete destroyed;
        test::settle();
        QVERIFY(background::isIdle());
        QCOMPARE(showsOfGone, 0);
        // Whether or not closing has destroyed this window by now, it must not be on the screen.
        QVERIFY(!closed || !closed->isVisible());
        QVERIFY(!test::findWindow("FrmEditor"));
    }

    void closesOnEscapeAsByItsButton()
    {
        test::Dialogs dialogs;
        const QPointer editor = ui::single<Editor>();
        editor->showCentred(nullptr);
        QWidget* field = test::child(editor, "EdtPrimeiro");
        field->setFocus();

        dialogs.answer("Não");
        test::press(field, Qt::Key_Escape);
        QVERIFY(editor && editor->isVisible());
        // Taking the texts also empties the record, so the count at the end covers the second
        // question alone. The caption shows the program's name put before the one given to
        // confirm.
        QCOMPARE(dialogs.takeTexts(), QStringList{"Quorvan - Exemplo: Fechar?"});

        Editor modulo(ui::WindowKind::Main);
        // Without the question nothing else could keep this window open, so its staying visible
        // shows that Escape does not close a main window.
        modulo.asks = false;
        modulo.showCentred(nullptr);
        test::press(test::child(&modulo, "EdtPrimeiro"), Qt::Key_Escape);
        QVERIFY(modulo.isVisible());

        dialogs.answer("Sim");
        // The main window took the activation when it was shown, so the editor needs it back
        // before it gets the key.
        editor->activateWindow();
        test::press(field, Qt::Key_Escape);
        QVERIFY(!editor);
        QCOMPARE(dialogs.take().size(), 1);
    }

    void standsApartFromItsOpener()
    {
        // Each window is a top-level window of its own, with its own taskbar button, and blocks nothing.
        const QPointer opener = new Editor(ui::WindowKind::Main);
        opener->asks = false;
        opener->showCentred(nullptr);
        const QPointer editor = new Editor;
        editor->asks = false;
        // The position is given by an input inside the opener, not by the opener itself; the
        // editor must still not become its child or its dialog.
        editor->showCentred(test::child(opener, "EdtPrimeiro"));
        QCOMPARE(editor->windowType(), Qt::Window);
        // A transient parent would make the window system keep the editor above its opener and
        // treat the two as one group.
        QVERIFY(!editor->windowHandle()->transientParent());
        QCOMPARE(editor->windowModality(), Qt::NonModal);
        QVERIFY(!QGuiApplication::modalWindow());

        // A message box brings back the editor that asked, even after a click on the window below.
        editor->activateWindow();
        // Activation is granted by the window system and reported through the event loop, so it
        // cannot be checked at once.
        test::waitFor([&] { return QApplication::activeWindow() == editor; }, "the editor to be active");
        // Queued before the call to confirm, which does not return until the box is answered. The
        // timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            test::waitFor([] { return QApplication::activeModalWidget(); }, "the message box");
            // Moves the activation to the opener while the box is open, so that the editor's
            // return to the front cannot come about by itself.
            opener->activateWindow();
            // The first button has index 0 and is the agreeing one, so confirm must return true.
            test::child<QPushButton>(QApplication::activeModalWidget(), "BtnResposta0")->click();
        });
        const bool answered = messages::confirm("Exemplo", "Continuar?", messages::Icon::Question);
        test::waitFor([&] { return QApplication::activeWindow() == editor; }, "the editor to come back");
        QVERIFY(answered);

        // The editor outlives the window that opened it.
        opener->close();
        test::waitFor([&] { return !opener; }, "the opener to go");
        QVERIFY(editor->isVisible());
        editor->close();
        // The wait shows that closing also destroys the editor, although it was made with a plain
        // new.
        test::waitFor([&] { return !editor; }, "the editor to go");
    }

    void entersACommandFromTheKeyboard()
    {
        Editor editor;
        int saves = 0;
        editor.save = [&] { ++saves; };
        editor.showCentred(nullptr);
        // Return on the focused command must set it off once, as a click would.
        test::press(test::child(&editor, "BtnSalvar"), Qt::Key_Return);
        QCOMPARE(saves, 1);
    }

    void captionStandsAboveItsInputWhereverItIsPlaced()
    {
        // One measured before it is placed, one placed by a layout given to the window later.
        auto* name = ui::named<QLineEdit>("EdtNome");
        auto* kind = ui::named<QLineEdit>("EdtTipo");
        QWidget* measured = ui::captioned("Nome", name);
        // Asked for before the field has a parent or is shown, its height must already count the
        // caption and not the input alone.
        QVERIFY(measured->sizeHint().height() > name->sizeHint().height());
        QWidget* placed = ui::captioned("Tipo", kind);
        QWidget host;
        host.setLayout(ui::column({ui::row({measured, placed}), ui::stretch}));
        host.show();
        test::settle();
        for (const auto& [field, input, caption] :
             {std::tuple(measured, name, "Nome"), std::tuple(placed, kind, "Tipo")}) {
            // The input belongs to the field that captioned returns, so whoever places or deletes
            // the field does the same to the input.
            QCOMPARE(input->parentWidget(), field);
            // A screen reader names the input by its caption, although the heading is a separate
            // label.
            QCOMPARE(input->accessibleName(), caption);
            const auto* heading = field->findChild<QLabel*>();
            QCOMPARE(heading->text(), caption);
            // The bottom of the heading must lie above the top of the input, with no pixel row
            // shared.
            QVERIFY(heading->isVisible() && heading->geometry().bottom() < input->geometry().top());
        }
        test::verifyLaidOut(&host);
        delete ui::captioned("Nunca posto", new QLineEdit); // Takes its input with it, as the sanitizer checks.
    }

    void commandBarScrollsItsCommandsBetweenArrowsWhereTheyLackTheRoom()
    {
        QWidget host;
        auto* bar = new ui::CommandBar("PnlComandos", &host);
        host.setLayout(ui::column({bar}));
        for (const QString name : {"Novo", "Editar", "Remover", "Copiar", "Anexar", "Salvar"})
            bar->addCommand("Btn" + name, "save", name, [] {});
        // A command fits when no part of it is clipped by the widgets around it: visibleRegion
        // leaves out what they cut off, so it equals the full rectangle only for a button wholly
        // in view.
        const auto fits = [&](const QString& name) {
            auto* command = test::child<QToolButton>(&host, name);
            return command->isVisible() && command->visibleRegion().boundingRect() == command->rect();
        };
        host.resize(700, 60);
        host.show();
        test::settle();
        QVERIFY(fits("BtnNovo") && fits("BtnSalvar"));
        QVERIFY(!host.findChild<QToolButton*>("PnlLeft")); // Made only once the commands lack the room.

        // The last command, the one most used, shows; the arrow before the first scrolls back to it.
        host.resize(180, 60);
        test::settle();
        auto* back = test::child<QToolButton>(&host, "PnlLeft");
        auto* forward = test::child<QToolButton>(&host, "PnlRight");
        QVERIFY(fits("BtnSalvar") && !fits("BtnNovo"));
        QVERIFY(back->isVisible() && !forward->isVisible());
        QVERIFY(test::wears(back, "chevron-left", Qt::white) && back->property("role") == "stripArrow");
        // The arrow is held down, not clicked: it goes on scrolling until the first command is
        // reached, and then hides itself. QTRY_VERIFY runs the event loop meanwhile, which the
        // repeating needs.
        QTest::mousePress(back, Qt::LeftButton);
        QTRY_VERIFY(!back->isVisible());
        QTest::mouseRelease(back, Qt::LeftButton);
        QVERIFY(fits("BtnNovo") && forward->isVisible());

        host.resize(700, 60);
        test::settle();
        // The arrows were made once and stay as objects; with room for all commands they are only
        // hidden.
        QVERIFY(!back->isVisible() && !forward->isVisible() && fits("BtnNovo") && fits("BtnSalvar"));
    }

    void outlivesItsOwnMessageBoxAndSavesOnce()
    {
        const QPointer editor = ui::single<Editor>();
        auto* save = test::child<QToolButton>(editor, "BtnSalvar");
        int saves = 0;
        bool aliveAfterTheBox = false;
        // The step runs inside the command's click and opens a box there, so the click, the step
        // and the box's event loop are all on the stack while the timer below acts.
        editor->save = [&] {
            ++saves;
            QTimer::singleShot(0, [&] {
                // A second click while the first save still waits for its box must do nothing, or
                // the count would reach 2.
                save->click();
                // The window is told to finish in the middle of its own save. It must stay alive
                // until the step has returned, since that step still runs on its behalf.
                editor->finish();
                test::settle();
                QWidget* box = QApplication::activeModalWidget();
                test::click(box, "BtnDetalhes");
                test::screenshot(box, "message");
                test::child<QPushButton>(box, "BtnResposta1")->click();
            });
            const messages::Answer answer = messages::show({.caption = "Quorvan - Aviso",
                                                            .instruction = "Rotina concluida.",
                                                            .text = "Deseja visualizar o <b>log</b>?",
                                                            .details = "Detalhes",
                                                            .buttons = {"Sim", "Não"},
                                                            .checkBox = "Lembrar"});
            // Read once the box has closed: the editor must still exist, and the index of "Não" in
            // the list of buttons, 1, must come back.
            aliveAfterTheBox = editor && answer.button == 1;
        };
        editor->showCentred(nullptr);
        test::click(save);

        QVERIFY(aliveAfterTheBox);
        QCOMPARE(saves, 1);
        // With the step over, the finish asked for earlier takes effect and the window is gone.
        QVERIFY(!editor);
    }

    void neverOpensLargerThanItsScreen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("fixed");
        QTest::addColumn<bool>("scrolls");
        // An invalid size in the second column stands for a window without a fixed size.
        QTest::newRow("fits") << QSize(400, 200) << QSize() << false;
        QTest::newRow("too wide and too tall") << QSize(1600, 900) << QSize() << true;
        QTest::newRow("too tall") << QSize(300, 1000) << QSize() << true;
        // The window must shrink to the screen, but its content of 400 by 200 still fits there, so
        // no bar appears.
        QTest::newRow("fixed larger than the screen") << QSize(400, 200) << QSize(1500, 900) << false;
        QTest::newRow("fixed, and too tall") << QSize(400, 900) << QSize(1500, 1000) << true;
    }

    void neverOpensLargerThanItsScreen()
    {
        QFETCH(QSize, content);
        QFETCH(QSize, fixed);
        QFETCH(bool, scrolls);

        // A long text that wraps, which prefers more height than it needs, and a list that may shrink.
        auto* note = ui::label("LblNota", QString("Uma observação que ocupa várias linhas. ").repeated(12));
        note->setWordWrap(true);
        auto* rigid = new QWidget;
        // A minimum size cannot be squeezed by a layout, so the body needs at least this much room
        // or a scroll bar.
        rigid->setMinimumSize(content);
        Editor window;
        window.asks = false;
        auto* scroll = test::child<QScrollArea>(&window, "PnlCorpo");
        // The note and the rigid widget go into the scrolled body before the window is shown,
        // because its opening size has to take them into account.
        scroll->widget()->layout()->addWidget(note);
        scroll->widget()->layout()->addWidget(rigid);
        if (fixed.isValid())
            window.setFixedSize(fixed);
        window.showCentred(nullptr);
        test::settle();

        const QRect area = window.screen()->availableGeometry();
        // The frame is measured, not just the inside, so that the borders and the title stay on
        // the screen too.
        QVERIFY(area.contains(window.frameGeometry()));
        const auto* close = test::child(&window, "PnlFechar");
        // The close button must be wholly in view even where the body scrolls; otherwise the
        // window could not be closed with the mouse.
        QCOMPARE(close->visibleRegion().boundingRect(), close->rect());
        // One bar is enough: a body that is only too tall needs just the vertical one.
        QCOMPARE(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), scrolls);
        if (scrolls)
            return test::screenshot(&window, "frame-scrolled");

        // Where the screen has room, the window keeps its least size, and shrinks to it without a bar.
        QVERIFY(window.minimumWidth() >= content.width());
        window.resize(window.minimumSize());
        test::settle();
        QVERIFY(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible());
    }

    void statePaneShowsItsLastStateWhenItAppears_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("contentShown");
        QTest::addColumn<QString>("text");
        // For content the expected text is empty, as the pane then has no message to tell.
        QTest::newRow("content") << QStringList{} << true << "";
        QTest::newRow("empty") << QStringList{"empty"} << false << "Nada";
        QTest::newRow("loading") << QStringList{"loading"} << false << "Carregando, aguarde...";
        QTest::newRow("back to content") << QStringList{"empty", "content"} << true << "";
    }

    void statePaneShowsItsLastStateWhenItAppears()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, contentShown);
        QFETCH(QString, text);

        QWidget window;
        // Goes through both ways to give a pane its content: handed to the constructor, or built
        // as a child of the pane and set afterwards.
        for (bool builtInside : {false, true}) {
            auto* pane = new ui::StatePane("PnlLista", builtInside ? nullptr : new QPlainTextEdit, &window);
            auto* content = builtInside ? new QPlainTextEdit(pane) : static_cast<QWidget*>(pane->widget(0));
            if (builtInside)
                pane->setContent(content);
            // All steps are taken while the window is hidden. Showing it must then bring up the
            // last state alone, so "empty" followed by "content" ends with the content.
            for (const QString& step : steps) {
                if (step == "empty")
                    pane->showEmpty("Nada");
                else if (step == "loading")
                    pane->showLoading();
                else
                    pane->showContent();
            }
            window.setLayout(ui::column({pane}));
            window.show();
            QCOMPARE(content->isVisible(), contentShown);
            QCOMPARE(test::child<QLabel>(pane, "LblEstado")->isVisible(), !contentShown);
            QCOMPARE(pane->text(), text);
            window.hide();
            // A widget keeps the layout it has and ignores a second one, so the old layout must go
            // before the next round can set its own.
            delete window.layout();
            delete pane;
        }
    }

    void aShortStatePaneGivesItsTextTheRoom_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pictureShown");
        QTest::addColumn<bool>("whole");
        const QString shortText = "Nenhum processo encontrado!";
        // Eight times 50 characters less the last space make 399, too many for a pane 300 wide and
        // 60 high.
        const QString longText = QString("Falha ao ler os dados do servidor; tente de novo. ").repeated(8).trimmed();
        QTest::newRow("roomy") << 200 << shortText << true << true;
        QTest::newRow("short") << 60 << shortText << false << true;
        // The label then holds a shortened text, which is why the text is expected not to be
        // whole.
        QTest::newRow("long text, short pane") << 60 << longText << false << false;
        QTest::newRow("long text, tall pane") << 400 << longText << true << true;
    }

    void aShortStatePaneGivesItsTextTheRoom()
    {
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(bool, pictureShown);
        QFETCH(bool, whole);

        QWidget window;
        window.setObjectName("FrmPainel");
        auto* pane = new ui::StatePane("PnlLista", new QWidget, &window);
        pane->setMinimumHeight(40); // As a list of its own height sets it.
        window.setLayout(ui::column({pane}));
        pane->showError(text);
        window.resize(300, height);
        window.show();
        test::settle();
        // The pane fills the window to its full height, so the height in the data row is the one
        // that the pane has to work with.
        QCOMPARE(pane->height(), height);
        const auto* label = test::child<QLabel>(pane, "LblEstado");
        test::verifyLaidOut(&window); // The text is never cut.
        // When room is short the picture gives way first, and the text is shortened only if that
        // is not enough: the row "short" loses the picture but keeps its text.
        QCOMPARE(test::child<QLabel>(pane, "ImgEstado")->isVisible(), pictureShown);
        QCOMPARE(label->text() == text, whole);
        // The tool tip carries the full text when the label is cut, and is empty otherwise, so it
        // does not repeat what can be read already.
        QCOMPARE(label->toolTip(), whole ? QString() : text);
        // The pane reports the text it was given, whatever the label has room for.
        QCOMPARE(pane->text(), text);

        // Given the room again, it shows the picture and the whole text.
        window.resize(300, 400);
        test::settle();
        QVERIFY(test::child<QLabel>(pane, "ImgEstado")->isVisible());
        QCOMPARE(label->text(), text);
        QVERIFY(label->toolTip().isEmpty());
    }

    void statePaneTextHeightFollowsItsText()
    {
        QWidget window;
        auto* pane = new ui::StatePane("PnlLista", new QWidget, &window);
        window.setLayout(ui::column({pane}));
        window.resize(300, 400);
        window.show();
        const auto* label = test::child<QLabel>(pane, "LblEstado");
        const QString longText = QString("Falha ao ler os dados do servidor; tente de novo. ").repeated(4).trimmed();
        // Each state asks again at widths that it was asked before, with another text or role; a server's text may
        // line its words up with tabs, which the label widens as it paints them.
        for (const auto& [error, text] : {std::pair(false, QString("Nada")),
                                          {true, longText},
                                          {false, "Nada"},
                                          {false, longText},
                                          {true, longText.left(30)},
                                          {true, "Campo\tTipo\tTamanho\nCod_Pasta\tinteger\t4\nNumero\tvarchar\t60"}}) {
            // The two calls put the label in different roles, so the same text may need a new
            // measure even when its words have not changed.
            error ? pane->showError(text) : pane->showEmpty(text);
            test::settle();
            // Measured as a label of Qt's own that holds the same text alike: the layouts around it lay out as theirs.
            QLabel plain(label->text());
            // The copied settings take part in a label's measures, so a difference that remains
            // comes from how the pane's label measures its text.
            plain.setTextFormat(label->textFormat());
            plain.setFont(label->font());
            plain.setWordWrap(true);
            plain.setAlignment(label->alignment());
            plain.setContentsMargins(label->contentsMargins());
            plain.setMinimumSize(label->minimumSize());
            plain.setFocusPolicy(label->focusPolicy());
            QCOMPARE(label->sizeHint(), plain.sizeHint());
            QCOMPARE(label->minimumSizeHint(), plain.minimumSizeHint());
            // Includes 0, where the text cannot fit, and 280, close to the width of the window.
            for (const int width : {0, 60, 120, 280})
                QCOMPARE(label->heightForWidth(width), plain.heightForWidth(width));
        }
    }

    void statePaneShowsContentGivenWhileItIsShown()
    {
        QWidget window;
        auto* pane = new ui::StatePane("PnlLista", nullptr, &window);
        window.setLayout(ui::column({pane}));
        window.show();
        auto* content = new QPlainTextEdit(pane);
        // Qt leaves a child added to a visible parent hidden until it is shown, so the pane must
        // show the new content itself.
        pane->setContent(content);
        QVERIFY(content->isVisible());
        QVERIFY(!test::child<QLabel>(pane, "LblEstado")->isVisible());
    }
    void measuredLabelsMeasureAsQtLabels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrapped");
        const QString longText = QString("Falha ao ler os dados do servidor; tente de novo. ").repeated(4).trimmed();
        // Texts that measure differently: single and several lines, tabs, a text that wraps at
        // spaces, and one with no space to wrap at.
        const std::pair<const char*, QString> texts[] = {{"word", "Nada"},
                                                         {"caption", "Nº do Processo"},
                                                         {"tabs", "Tp.\tAndamento\tHonorários"},
                                                         {"lines", "Primeira linha\nsegunda"},
                                                         {"long", longText},
                                                         {"one long word", "0001234-56.2020.8.26.0100/0001234-56"}};
        // Six texts, each with and without wrapping, make twelve rows, with names such as "tabs,
        // wrapped".
        for (const auto& [name, text] : texts) {
            for (const bool wrapped : {false, true})
                QTest::addRow("%s, %s", name, wrapped ? "wrapped" : "one line") << text << wrapped;
        }
    }

    void measuredLabelsMeasureAsQtLabels()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrapped);

        QFont larger = QApplication::font();
        // A larger and bold font changes both the line height and the widths, so measures kept
        // from the first font would show up as wrong.
        larger.setPointSize(larger.pointSize() + 6);
        larger.setBold(true);
        const QList<QFont> fonts{QApplication::font(), larger};
        const QList<Qt::Alignment> alignments{Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignTop,
                                              Qt::AlignRight | Qt::AlignBottom, Qt::AlignJustify};
        const QList<QMargins> margins{QMargins(), QMargins(3, 2, 5, 1)};
        const QList<QSize> minimums{QSize(0, 0), QSize(40, 0), QSize(1, 30)};
        // The first is Qt's limit, which is as good as no maximum; the second caps the label below
        // the width of the longer texts.
        const QList<int> widests{QWIDGETSIZE_MAX, 150};
        const std::array<qsizetype, 5> counts{fonts.size(), alignments.size(), margins.size(), minimums.size(),
                                              widests.size()};
        // The product of the counts: 2 fonts, 4 alignments, 2 margins, 3 minimums and 2 maximum
        // widths make 96 cases.
        const qsizetype cases = std::accumulate(counts.begin(), counts.end(), qsizetype(1), std::multiplies());

        // Every label of a kind shares the measures, and a label keeps its own: one label goes through every case,
        // each differing from the one before in one way only (a reflected count), against a new label of Qt's own.
        ui::MeasuredLabel measured;
        for (qsizetype at = 0; at < cases; ++at) {
            std::array<qsizetype, 5> chosen;
            qsizetype below = cases;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                // How many cases pass before this setting moves on: 48 for the font, then 12, 6, 2
                // and 1 for the widest.
                below /= counts[i];
                const qsizetype turn = at / below;
                // An odd round through a setting's values runs backwards, so no setting jumps back
                // to its start while another moves. Case 1 has minimum 0 and widest 1; case 2 has
                // minimum 1, and for widest its turn 2 begins round 1, which starts from the end
                // and gives 1 again. Only the minimum has changed.
                chosen[i] = (turn / counts[i]) % 2 ? counts[i] - 1 - turn % counts[i] : turn % counts[i];
            }
            const QFont& font = fonts[chosen[0]];
            const Qt::Alignment alignment = alignments[chosen[1]];
            const QMargins& around = margins[chosen[2]];
            const QSize& minimum = minimums[chosen[3]];
            const int widest = widests[chosen[4]];
            QLabel plain;
            // Both labels get the same calls in the same order; the measured one still carries its
            // state from the case before, while the plain one is new.
            for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
                label->setTextFormat(Qt::PlainText);
                label->setText(text);
                label->setWordWrap(wrapped);
                label->setFont(font);
                label->setAlignment(alignment);
                label->setContentsMargins(around);
                label->setMinimumSize(minimum);
                label->setMaximumWidth(widest);
            }
            // Names the settings in a failure, since the data row tells only the text and the
            // wrapping.
            const QByteArray when = QString("%1 pt, alignment %2, margins %3, minimum %4x%5, widest %6")
                                        .arg(font.pointSize())
                                        .arg(int(alignment), 0, 16)
                                        .arg(around.left())
                                        .arg(minimum.width())
                                        .arg(minimum.height())
                                        .arg(widest)
                                        .toUtf8();
            QVERIFY2(measured.sizeHint() == plain.sizeHint(), when);
            QVERIFY2(measured.minimumSizeHint() == plain.minimumSizeHint(), when);
            // From widths too small for any word, 0 and 1, to 2000, where each of the texts has
            // more room than it needs.
            for (const int width : {0, 1, 37, 120, 280, 2000})
                QVERIFY2(measured.heightForWidth(width) == plain.heightForWidth(width), when);
        }
    }

    void measuredLabelsLeaveOtherLabelsToQt_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"rich text", "no text", "cleared", "picture", "margin", "indent", "frame", "selectable", "buddy"})
            QTest::newRow(kind) << QString(kind);
    }

    void measuredLabelsLeaveOtherLabelsToQt()
    {
        QFETCH(QString, kind);

        // Declared before the labels, so it is destroyed after them and outlives their links to
        // it.
        QLineEdit buddy;
        ui::MeasuredLabel measured;
        QLabel plain;
        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            label->setTextFormat(kind == "rich text" ? Qt::RichText : Qt::PlainText);
            label->setWordWrap(true);
            // The ampersand matters to the buddy case: QLabel takes it as a mnemonic when a buddy
            // is set, and otherwise paints it as it stands.
            label->setText(kind == "rich text" ? "<b>Falha</b> ao ler os <i>dados</i> do servidor"
                                               : "Falha ao ler os &dados do servidor; tente de novo.");
            // The special setting comes last, over a label that already has a text and wrapping,
            // so that a measure taken for plain text must be given up.
            if (kind == "no text")
                label->setText({});
            else if (kind == "cleared")
                label->clear();
            else if (kind == "picture")
                label->setPixmap(QPixmap(30, 20));
            else if (kind == "margin")
                label->setMargin(4);
            else if (kind == "indent")
                label->setIndent(12);
            else if (kind == "frame")
                label->setFrameShape(QFrame::Box);
            else if (kind == "selectable")
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            else if (kind == "buddy")
                label->setBuddy(&buddy);
        }
        // Whatever the kind, the result must be that of a plain QLabel with the same history.
        QCOMPARE(measured.sizeHint(), plain.sizeHint());
        QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
        for (const int width : {0, 60, 280})
            QCOMPARE(measured.heightForWidth(width), plain.heightForWidth(width));
    }

    void measuredLabelsKeepTheirSizesAsTheyTakeTheFocus()
    {
        // As a state pane's cut text takes the focus: the layouts around it do not move.
        ui::MeasuredLabel label;
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        label.setText(QString("Falha ao ler os dados do servidor; tente de novo. ").repeated(4).trimmed());
        const QSize size = label.sizeHint();
        const QSize minimum = label.minimumSizeHint();
        const int height = label.heightForWidth(120);
        // The sizes were taken before this call, so a measure that depends on the focus policy
        // would differ below.
        label.setFocusPolicy(Qt::StrongFocus);
        QCOMPARE(label.sizeHint(), size);
        QCOMPARE(label.minimumSizeHint(), minimum);
        QCOMPARE(label.heightForWidth(120), height);
    }

    void measuredLabelsPaintAsQtLabels()
    {
        // A form of captions over inputs above a state's wrapped text, as the panes and editors lay them out, built
        // once with each kind of label.
        const auto paint = [](const std::function<QLabel*()>& make, QSize size, const QString& state) {
            QWidget window;
            window.setObjectName("FrmPainel");
            QList<QWidget*> fields;
            for (const QString& caption :
                 {QString("Nº do Processo"), QString("Tp.\tAndamento"), QString("Honorários")}) {
                QLabel* heading = make();
                heading->setTextFormat(Qt::PlainText);
                heading->setText(caption);
                ui::setRole(heading, "caption");
                heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                auto* input = new QLineEdit("0001234-56.2020.8.26.0100");
                input->setFocusPolicy(Qt::NoFocus); // No blinking cursor in either picture.
                fields.append(ui::panel(ui::column({heading, input}, 3)));
            }
            QLabel* text = make();
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
            text->setText(state);
            text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            ui::setRole(text, "error");
            // A minimum width of 1 lets a narrow window squeeze the text below its longest word,
            // and one line of height keeps it from vanishing.
            text->setMinimumSize(1, text->fontMetrics().height());
            text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            window.setLayout(ui::column({ui::row({fields[0], fields[1], fields[2]}), ui::stretch, {text, 8}},
                                        ui::spacing, ui::margin));
            window.resize(size);
            window.show();
            // The layouts and the style must have finished before the grab, or the two pictures
            // could catch different moments.
            test::settle();
            return window.grab().toImage();
        };
        const QString longText = QString("Falha ao ler os dados do servidor; tente de novo. ").repeated(6).trimmed();
        // A wide, a narrow and a small window, so that the long text of 299 characters wraps
        // differently in each and has little room in the last.
        for (const QSize size : {QSize(520, 320), QSize(260, 400), QSize(200, 120)}) {
            for (const QString& state : {QString("Nenhum processo encontrado!"), longText}) {
                const QImage measured = paint([] { return new ui::MeasuredLabel; }, size, state);
                const QImage plain = paint([] { return new QLabel; }, size, state);
                // Images are equal only when their sizes and pixels agree, so a glyph shifted by
                // one pixel fails the test.
                QVERIFY(measured == plain);
            }
        }
    }
};

QUORVAN_TEST_MAIN(Windows)
#include "tst_window.moc"
