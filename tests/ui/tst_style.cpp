/*
 * Renders controls in the application's style and judges them by grabbed pixels, style rectangles
 * and the state of the focus ring. Qt Test runs the slots in their declared order, and the first
 * slot depends on it: it reads which plugins the whole process has loaded, which earlier painting
 * could change. The focus tests need an exposed and active window before they send keys, since the
 * ring depends on how the focus arrived.
 */
#include "support/gui.h"
#include "support/look.h"
#include "support/test.h"
#include "ui/commandbar.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

using namespace quorvan;

namespace {

/// The plugins that an image read from a file would have loaded: Qt's image readers and its SVG icon engine.
QStringList loadedImagePlugins()
{
    // Linux lists here the files mapped into the process, so a plugin shows up whichever code
    // loaded it.
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/maps");
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/") || line.contains("/iconengines/"))
            plugins << QString::fromUtf8(line.mid(line.indexOf('/')));
    }
    // One library is mapped in several segments, each a line with the same path.
    plugins.removeDuplicates();
    return plugins;
}

/// Whether the indicator's inside shows a white mark on the blue of a ticked box.
bool showsMark(const QWidget* button, const QImage& image, QStyle::SubElement indicator)
{
    // Takes over the button's rectangle, state and palette, from which the style works out where
    // the indicator lies.
    QStyleOptionButton option;
    option.initFrom(button);
    // Three pixels come off each side, so that the frame and its smoothed edge do not count: an
    // indicator 16 pixels wide would be searched over its middle 10.
    const QRect box = button->style()->subElementRect(indicator, &option, button).adjusted(3, 3, -3, -3);
    // The rectangle is in logical pixels and the image in device pixels: at a ratio of 2, logical
    // column 5 is image column 10.
    const qreal ratio = image.devicePixelRatio();
    int white = 0;
    int blue = 0;
    for (int y = int(box.top() * ratio); y <= int(box.bottom() * ratio); ++y) {
        for (int x = int(box.left() * ratio); x <= int(box.right() * ratio); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            white += pixel.lightness() > 220;
            blue += pixel == ui::color::blue;
        }
    }
    // Both colours are needed. An empty white box has white without blue, and a blue box that lost
    // its mark has blue without white.
    return white > 0 && blue > 0;
}

} // namespace

class StyleTest : public QObject {
    Q_OBJECT

private slots:
    // First, so that nothing else of the program has loaded an image plugin yet.
    void marksOfTickedBoxesArePaintedWithoutImagePlugins()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QList<std::pair<QAbstractButton*, QStyle::SubElement>> buttons;
        for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked}) {
            auto* box = new QCheckBox("Lembrar logon");
            box->setTristate(state == Qt::PartiallyChecked);
            box->setCheckState(state);
            buttons.append({box, QStyle::SE_CheckBoxIndicator});
        }
        for (const bool checked : {false, true}) {
            auto* radio = new QRadioButton("Opção");
            // Radio buttons under one parent exclude each other by default; here each must keep
            // the state it was given.
            radio->setAutoExclusive(false);
            radio->setChecked(checked);
            buttons.append({radio, QStyle::SE_RadioButtonIndicator});
        }
        for (const auto& [button, indicator] : buttons)
            layout->addWidget(button);
        auto* list = new QListWidget;
        for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked})
            (new QListWidgetItem("Item", list))->setCheckState(state);
        layout->addWidget(list);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        for (const auto& [button, indicator] : buttons) {
            const QImage image = button->grab().toImage();
            const auto* box = qobject_cast<QCheckBox*>(button);
            // A partly checked box counts as marked too, since its dash is also painted white on
            // blue.
            const bool marked = box ? box->checkState() != Qt::Unchecked : button->isChecked();
            QCOMPARE(showsMark(button, image, indicator), marked);
        }
        const QImage rows = list->viewport()->grab().toImage();
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            int blue = 0;
            for (int y = item.top(); y <= item.bottom(); ++y) {
                // Searches the first 24 logical pixels of the row, where its check box stands, and
                // leaves the item's text out.
                for (int x = item.left(); x < item.left() + 24; ++x)
                    blue +=
                        rows.pixelColor(x * rows.devicePixelRatio(), y * rows.devicePixelRatio()) == ui::color::blue;
            }
            // More than 20 blue pixels make a ticked box, so a few stray ones do not pass for it.
            QCOMPARE(blue > 20, list->item(row)->checkState() == Qt::Checked);
        }
        // Read after all the grabs, so that a plugin loaded by any of the painting above would be
        // listed.
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    void aSwitchIsWiderThanABoxAndFadesWhenDisabled()
    {
        QCheckBox box("Caixa");
        QStyleOptionButton boxOption;
        boxOption.initFrom(&box);
        const int boxWidth = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &boxOption, &box).width();
        QCheckBox toggle("Ligado");
        ui::setRole(&toggle, "switch");
        toggle.setChecked(true);
        // The toggle is not shown, so it must be polished and sized by hand; otherwise the size
        // hint could miss the style and the grab would have the wrong size.
        toggle.ensurePolished();
        toggle.resize(toggle.sizeHint());
        QStyleOptionButton option;
        option.initFrom(&toggle);
        const QRect track = toggle.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &toggle);
        QVERIFY2(track.width() > 1.5 * boxWidth, qPrintable(QString::number(track.width())));

        // A point three pixels inside the left end of the track, on its middle line, shows the
        // colour of the track itself. The same point is read again once the switch is disabled.
        const QColor enabled = toggle.grab().toImage().pixelColor(track.left() + 3, track.center().y());
        toggle.setEnabled(false);
        const QColor disabled = toggle.grab().toImage().pixelColor(track.left() + 3, track.center().y());
        QCOMPARE(enabled, ui::color::blue);
        // Lightness runs from 0 to 255, so a step of more than 40 is a plainly visible fading, not
        // a rounding difference.
        QVERIFY2(disabled.lightness() > enabled.lightness() + 40, qPrintable(disabled.name()));
    }

    /// Every kind of control, on white and on the blue of a bar of commands, shows where the keyboard is; a click puts
    /// the ring away, and Tab brings it back.
    void tabShowsWhereTheFocusIsAndAClickPutsTheRingAway()
    {
        QWidget form;
        form.setObjectName("FrmFoco");
        auto* nome = new QLineEdit;
        auto* lembrar = new QCheckBox("Lembrar logon");
        auto* entrar = new QPushButton("Entrar");
        ui::setRole(entrar, "primary");
        auto* lista = new QListWidget;
        lista->addItems({"Um", "Dois"});
        auto* barra = new ui::CommandBar("PnlComandos", &form);
        QToolButton* novo = barra->addCommand("BtnNovo", "add", "Novo", [] {});
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* control : std::initializer_list<QWidget*>{nome, lembrar, entrar, lista, barra})
            layout->addWidget(control);
        form.resize(420, 360);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        nome->setFocus(Qt::OtherFocusReason);
        test::settle();
        QVERIFY(!test::showsFocusRing(nome)); // Placed by the window, not by the user.

        for (QWidget* control : std::initializer_list<QWidget*>{lembrar, entrar, lista, novo}) {
            // At most four presses, since other stops may lie between two controls. A control that
            // Tab does not reach then fails the comparison below instead of looping without end.
            for (int press = 0; press < 4 && QApplication::focusWidget() != control; ++press)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            QVERIFY2(test::showsFocusRing(control), control->metaObject()->className());
        }
        test::screenshotAtBothScales(&form, "focus-ring");
        // Going backwards must show the ring as well, and it must leave the control that lost the
        // focus.
        QTest::keyClick(novo, Qt::Key_Backtab);
        QWidget* before = QApplication::focusWidget();
        QVERIFY(before != novo && test::showsFocusRing(before) && !test::showsFocusRing(novo));

        QTest::mouseClick(nome, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), nome);
        QVERIFY(!test::showsFocusRing(nome));
        // The click put the ring away, but the next Tab must bring it back on the following
        // control.
        QTest::keyClick(nome, Qt::Key_Tab);
        QVERIFY(test::showsFocusRing(lembrar));
    }

    /// A text that the keyboard reaches, in more room than its lines fill, as a pane's message is, has the ring round
    /// its lines, not round the empty room.
    void theRingHugsTheLinesOfAText()
    {
        QWidget form;
        auto* nome = new QLineEdit;
        auto* aviso = new QLabel("Erro ao buscar relatorio, tente novamente!");
        aviso->setWordWrap(true);
        aviso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A QLabel takes no focus by default, so Tab would pass it by.
        aviso->setFocusPolicy(Qt::TabFocus);
        aviso->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(nome);
        // The stretch and the expanding policy give the label what is left of the 400 pixels, far
        // more than its one line needs.
        layout->addWidget(aviso, 1);
        form.resize(600, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        nome->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(nome, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), aviso);
        QVERIFY(test::showsFocusRing(aviso));
        const auto* ring = aviso->findChild<QWidget*>("FocusRing");
        QVERIFY(ring && ring->isVisible());
        // Less than three line heights leaves room for one line and the ring's margin, but not for
        // the label's empty height.
        QVERIFY2(ring->height() < 3 * aviso->fontMetrics().height(), qPrintable(QString::number(ring->height())));
        QVERIFY(ring->width() < aviso->width() && ring->geometry().center().x() - aviso->rect().center().x() <= 1);
        // A longer text that comes while it has the focus has the ring round it all.
        const int before = ring->width();
        aviso->setText("Erro ao buscar relatorio, tente novamente! A conexão com o banco de dados foi perdida.");
        test::settle();
        // The new text adds a whole sentence on a label about 600 pixels wide, so the ring must
        // grow by well over 100 pixels.
        QVERIFY2(ring->width() > before + 100, qPrintable(QString::number(ring->width())));
        QVERIFY(test::showsFocusRing(aviso));
    }
};

QUORVAN_TEST_MAIN(StyleTest)
#include "tst_style.moc"
