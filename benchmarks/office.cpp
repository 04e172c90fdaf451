/*
 * Shared steps for the measurements: log on to one of three generated databases, click, search,
 * close windows, and supply a report window and a large file. GeneratedOffice writes through two
 * routes: the directory, which names the database the office uses, and m_office, a connection
 * straight into that database. logOnTo() has to set both before logOn(), which already writes
 * through m_office. The functions that start something return without waiting for its result, so
 * the caller's clock decides what is measured.
 */
#include "office.h"

#include "app/tiles.h"
#include "measure.h"
#include "search/requests.h"
#include "shared/navigation.h"
#include "support/gui.h"

#include <QRandomGenerator>
#include <QTest>

namespace quorvan::bench {

namespace {

QWidget* openReport()
{
    search::abre(search::Selecao{.fonte = {.sql = "select * from Relatorio"}, .esperaArgumento = true}, nullptr);
    QWidget* window = test::window("FrmPesquisaSeleciona");
    window->resize(1320, 720);
    return window;
}

} // namespace

// Logs on in the body, not through the base: while the base is being built, a virtual call would
// not reach this class's logOn(), and m_office would not exist yet.
GeneratedOffice::GeneratedOffice(Size size)
    : Journey(nobody)
{
    logOnTo(size);
}

void GeneratedOffice::logOnTo(Size size)
{
    const QString database = size == Size::Huge ? "huge_office" : size == Size::Large ? "large_office" : "small_office";
    m_office = std::make_unique<db::Connection>(db::Parameters{.host = qEnvironmentVariable("PGHOST"),
                                                               .port = qEnvironmentVariable("PGPORT"),
                                                               .database = database,
                                                               .user = qEnvironmentVariable("PGUSER"),
                                                               .password = qEnvironmentVariable("PGPASSWORD")});
    // Has no condition, so every row of the table is pointed at the chosen database.
    directory.sql("update Sys_Escritorio set Banco = ?", {database});
    logOn(lawyer);
}

void GeneratedOffice::logOn(int codUser)
{
    // The generated offices are shared by every group, and each group's account is known only once it has taken one.
    const InfServidor own = servidor();
    inOffice("update private.Acesso set ContaStorage = ?, ChaveStorage = ?", {own.storageAccount, own.storageKey});
    Journey::logOn(codUser);
}

db::Rows GeneratedOffice::inOffice(const QString& text, QList<db::Value> values)
{
    return m_office->query({text, std::move(values)});
}

// Looks the menu up beforehand, so that only finding the tile and clicking it fall into the
// measured time. The action keeps a plain pointer to the menu and must run while that window
// lives.
std::function<void()> GeneratedOffice::tileClick(Modulo modulo)
{
    Navigation::open(MostraMenuPrincipal{});
    QWidget* menu = test::window("FrmPrincipal");
    return [menu, tile = app::tileName(modulo)] { startClick(menu, tile); };
}

void startClick(const QWidget* parent, const QString& name)
{
    QWidget* control = test::child(parent, name);
    // A click on such a control would start nothing, and the step would pass as a very fast one.
    if (!control->isVisible() || !control->isEnabled())
        test::abortTest(name + " cannot be clicked");
    QTest::mouseClick(control, Qt::LeftButton);
}

void startSearch(const QWidget* parent, const QString& box, const QString& text)
{
    auto* edit = test::child<QLineEdit>(parent, box);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList tabsOf(const test::CaseWindow& consulta)
{
    QStringList names;
    for (const QToolButton* tab : test::child(consulta, "ScrollTopMenu")->findChildren<QToolButton*>()) {
        if (tab->isCheckable() && tab->isVisible() && tab->isEnabled())
            names.append(tab->objectName());
    }
    return names;
}

void close(test::Office& office, const QString& window)
{
    QWidget* shown = test::window(window);
    // A window that only hides, as the routine picker does, asks nothing and is not told yes.
    if (!shown->close() && shown->isVisible()) {
        office.dialogs.answer("Sim");
        shown->close();
    }
    office.dialogs.take();
    test::settle();
}

// The grid is looked up in the window, so the class has to declare window before grid.
Report::Report()
    : window(openReport())
    , grid(test::child<ui::ResultGrid>(window, "GridPesquisa"))
{
}

void Report::search() const
{
    startSearch(window, "edtPesq", {});
}

QString writeLargeFile()
{
    QFile file(QDir::home().filePath("autos.pdf"));
    file.open(QIODevice::WriteOnly);
    // 262,144 numbers of 4 bytes make 1 MiB, written 256 times. They are drawn anew each time, so
    // that no block repeats an earlier one.
    std::vector<quint32> mebibyte((1 << 20) / sizeof(quint32));
    for (int i = 0; i < 256; ++i) {
        QRandomGenerator::global()->generate(mebibyte.begin(), mebibyte.end());
        if (file.write(reinterpret_cast<const char*>(mebibyte.data()), 1 << 20) < 0)
            test::abortTest(file.errorString());
    }
    return file.fileName();
}

files::Origem firstEntry()
{
    return {.tabela = "Db_Andamento", .codigo = 1};
}

} // namespace quorvan::bench
