/*
 * Exercises the update check at program start: which releases and support files are fetched, which
 * are refused, and what the login window then shows. Site sets up both sides, an installation
 * folder with its settings and a publisher with signed blobs and database rows. A test typically
 * publishes blobs, lists them in the database, calls check() and compares the window, the dialogs,
 * the recorded requests and the files in the folder. The Application runs inside the test process;
 * one test starts the built program instead, to see a running executable being replaced.
 */
#include "app/application.h"
#include "app/update/rules.h"
#include "platform/paths.h"
#include "support/fakeserver.h"
#include "support/files.h"
#include "support/test.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::test;

namespace {

// The part before the slash is the container and the rest the blob in it. The full name also goes
// into the signed statement.
const QString executableBlob = "quorvan/quorvan64.exe";
// These two dates lie on either side of 2022-01-01, the time Site gives the installed ajuda.txt: a
// file listed under longAgo is older than the installed one, a file under lately is newer.
const QString longAgo = "2020-01-01 10:00:00";
const QString lately = "2024-05-06 07:08:09";

// Returns what the tool wrote to standard output. A tool that cannot start, takes longer than the
// default 30 seconds or exits with an error ends the test run, so callers need not check the
// result.
QByteArray openssl(const QStringList& arguments)
{
    QProcess process;
    process.start("openssl", arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        abortTest("openssl failed: " + process.readAllStandardError());
    return process.readAllStandardOutput();
}

void setInstallation(const QString& key, const QString& value)
{
    // The temporary QSettings is destroyed at the end of this statement and writes the value to
    // the file then, so a program started next reads it.
    QSettings(platform::installationFile(), QSettings::IniFormat).setValue(key, value);
}

/// An installed 1.2.10.0 with one support file, and a publisher who works as docs/updates.md says.
class Site {
public:
    Site()
    {
        openssl({"genpkey", "-algorithm", "ed25519", "-out", m_key});
        setInstallation("update/publisher_key", openssl({"pkey", "-in", m_key, "-pubout"}).split('\n').at(1));
        setInstallation("update/endpoint", StorageAccount::endpoint());
        journey.directory.sql("update Sys_Versao set blob = ?, AccountKey1 = ?, PortaServico = 'nenhuma'",
                              {m_account.name(), grants("rl")});
        // Has to follow the setting of the endpoint above, because answerFirstAccess() reads that
        // value and puts it back at its end.
        answerFirstAccess("Vou acessar uma conta já existente");

        executable = writeFile(path("quorvan"), "old program");
        QFile support(writeFile(path("ajuda.txt"), "old help"));
        // QFile sets a file time only on an open file. The fixed time makes the comparison with
        // listed dates independent of when the test runs.
        support.open(QIODevice::ReadOnly);
        support.setFileTime(QDateTime::fromString("2022-01-01T00:00:00", Qt::ISODate), QFile::FileModificationTime);
    }

    QString path(const QString& name) const { return m_folder.filePath("bin/" + name); }

    const StorageAccount& account() const { return m_account; }

    /// One grant for each container of the releases, the executable's without its name, as docs/updates.md lists them.
    QString grants(const QString& permissions, const QByteArray& signingKey = {}) const
    {
        // The first line is a bare grant, the others have the form "app?<grant>". The inner
        // parentheses in the loop matter: a char pointer plus '?' would be pointer arithmetic,
        // while '?' plus a QString is text.
        QStringList lista{m_account.containerGrant("quorvan", permissions, signingKey)};
        for (const char* container : {"app", "dll32", "dll64", "imagens"})
            lista << container + ('?' + m_account.containerGrant(container, permissions, signingKey));
        return lista.join('\n');
    }

    // Makes the program ask its first-access question once more and answers it. The stored answer
    // is removed first, and the reply is queued before start() because the question comes up
    // during it. The endpoint is empty for this one start and restored afterwards, and the dialogs
    // are dropped so that a test sees just its own.
    void answerFirstAccess(const QString& answer)
    {
        QFile::remove(platform::PastaTemporaria() + "/SELPRIMEIROACESSO.inf");
        const QString endpoint =
            QSettings(platform::installationFile(), QSettings::IniFormat).value("update/endpoint").toString();
        setInstallation("update/endpoint", {});
        journey.dialogs.answer(answer);
        journey.start()->close();
        journey.dialogs.take();
        setInstallation("update/endpoint", endpoint);
    }

    // "APP/ajuda.txt" goes to container "app" as blob "ajuda.txt": the container is put in lower
    // case, the rest keeps its spelling. The local source file lies beside "bin", so files() does
    // not report it.
    void upload(const QString& name, const QByteArray& bytes)
    {
        m_account.open()->upload(writeFile(m_folder.filePath("upload"), bytes),
                                 {name.section('/', 0, 0).toLower(), name.section('/', 1)});
    }

    // Signs four lines: a fixed heading, the blob's name, its edition and the SHA-256 of its bytes
    // in hex. The edition is the version for the executable and the listed date for a support
    // file, so a signature fits one name, one edition and one content. The name is signed as
    // spelled here, before upload() puts the container in lower case.
    QByteArray signature(const QString& name, const QString& edition, const QByteArray& bytes) const
    {
        const QString digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        const QString statement =
            writeFile(m_folder.filePath("statement"),
                      QString("quorvan-update\n%1\n%2\n%3\n").arg(name, edition, digest).toUtf8());
        // Ed25519 signs the message itself and not a digest made beforehand, hence -rawin.
        return openssl({"pkeyutl", "-sign", "-rawin", "-inkey", m_key, "-in", statement});
    }

    // Stores the bytes and, beside them, their signature under the same name with ".sig".
    // Publishing alone offers nothing to a client; listRelease() or listFile() has to name the
    // blob as well.
    void publish(const QString& name, const QString& edition, const QByteArray& bytes)
    {
        upload(name, bytes);
        upload(name + ".sig", signature(name, edition, bytes));
    }

    void listRelease(const QString& version) { journey.directory.sql("update Sys_Versao set versao = ?", {version}); }

    void listFile(const QString& kind, const QString& name, const QString& date)
    {
        journey.directory.sql("insert into Vrel.Sys_ListaArquivosVCL (Tipo, Nome, Dt_Arquivo) values (?, ?, ?)",
                              {kind, name, date});
    }

    /// Starts the program in this process, and returns while its check still runs.
    QWidget* start()
    {
        // Assigning the new object directly would construct it while the old one still lives; the
        // reset keeps two applications from existing at once.
        m_application.reset();
        m_application = std::make_unique<app::Application>();
        QObject::connect(m_application.get(), &app::Application::endRequested, [this] { requests << "end"; });
        QObject::connect(m_application.get(), &app::Application::restartRequested, [this] { requests << "restart"; });
        // The version is passed in and does not come from the file, so a start after an installed
        // update still claims to be 1.2.10.0.
        m_application->start({executable, "1.2.10.0"});
        return findWindow("FrmLogin");
    }

    // Tests read the outcome of the update check straight from the returned window, whereas
    // start() hands it over while the check is still running.
    QWidget* check()
    {
        start();
        return window("FrmLogin");
    }

    /// Every file of the installation, as "name=content".
    QStringList files() const
    {
        QStringList found;
        // Hidden files and subfolders are included so that leftovers of a download cannot escape
        // the comparison.
        QDirIterator file(path({}), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (file.hasNext()) {
            const QString name = file.next();
            found << QDir(path({})).relativeFilePath(name) + '=' + readFile(name);
        }
        // The iterator promises no order. Sorting puts capitals first, so "Imagens/logo.png" comes
        // before "ajuda.txt" in expected lists.
        found.sort();
        return found;
    }

    Journey journey{Journey::nobody};
    // Collects requests over all starts of a Site and is not cleared between them, so a test can
    // count them across several checks.
    QStringList requests;
    QString executable;

private:
    QTemporaryDir m_folder;
    // Built from m_folder, which therefore has to be declared before it.
    QString m_key = m_folder.filePath("publisher.pem");
    StorageAccount m_account;
    // Declared last and so destroyed first, while the requests list that its handlers write to
    // still exists.
    std::unique_ptr<app::Application> m_application;
};

// Compared as a whole list, so an extra file fails a test just as a changed one does.
const QStringList untouched{"ajuda.txt=old help", "quorvan=old program"};

QString statusOf(const QWidget* login)
{
    return child<QLabel>(login, "LblProgressAtualiza")->text();
}

// Either control counts, because what the login window shows first depends on the answer to the
// first-access question.
bool offersLogon(const QWidget* login)
{
    return child(login, "PnlLogon")->isVisible() || child(login, "LblLogon")->isVisible();
}

} // namespace

class UpdateTest : public QObject {
    Q_OBJECT

private slots:
    void comparesVersionsByComponent()
    {
        QCOMPARE(app::isMaisNova("1.3.0.0", "1.2.10.0"), true);
        QCOMPARE(app::isMaisNova("1.2.10.0", "1.3.0.0"), false);
        QCOMPARE(app::isMaisNova("1.0.0.10", "1.0.0.9"), true);
        QCOMPARE(app::isMaisNova("1.3.0.0", "1.3"), false);
        QVERIFY(!app::isMaisNova("", "1.0.0.0") && !app::isMaisNova("2.x", "1.0.0.0"));
    }

    void theRealProgramReplacesItselfAndStartsAgain()
    {
        Site site;
        const QString built = QCoreApplication::applicationDirPath() + "/quorvan-";
        const QByteArray release = readFile(built + "1.3.0.0");
        // QFile::copy does not overwrite, so the placeholder program has to go first.
        QFile::remove(site.path("quorvan"));
        QVERIFY(QFile::copy(built + "1.2.10.0", site.path("quorvan")));
        site.publish(executableBlob, "1.3.0.0", release);
        site.listRelease("1.3.0.0");
        site.publish("APP/ajuda.txt", lately, "new help");
        site.listFile("APP", "ajuda.txt", lately);
        // A program swaps such a file in as it starts, so this one tells of the second start.
        site.publish("APP/marca.new", lately, "started");
        site.listFile("APP", "marca.new", lately);

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(site.path("quorvan"), QStringList());
        // The marker appears on the second start, so once it exists the swap is over and the files
        // below can be compared.
        waitFor([&] { return QFile::exists(site.path("marca")); }, "the new program");
        // The process id is still the one QProcess started, yet its image is the new release: the
        // program restarted within the same process.
        QVERIFY(readFile(QString("/proc/%1/exe").arg(program.processId())) == release);
        QVERIFY(readFile(site.path("quorvan")) == release);
        QVERIFY(readFile(site.path("quorvan.old")) == readFile(built + "1.2.10.0"));
        QCOMPARE(readFile(site.path("ajuda.txt")), "new help");

        program.terminate();
        QVERIFY(program.waitForFinished());
        // SIGTERM would by default count as a crash, so a normal exit with code 0 means that the
        // program handled it and shut down by itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void theFirstPanelWaitsForTheCheck()
    {
        Site site;
        // Uses start() and not check(), as the state wanted here lasts only while the update check
        // runs.
        QWidget* login = site.start();
        QCOMPARE(statusOf(login), "Verificando Arquivos, Aguarde.");
        QVERIFY(!offersLogon(login));
        settle();
        QVERIFY(child(login, "edtLogin")->isVisible() && child(login, "LblCadastro")->isVisible());
        QCOMPARE(child<QLabel>(login, "LblStatusProgressLogin")->text(), "Efetue o Logon");

        site.answerFirstAccess("Sou um novo cliente e desejo criar uma conta");
        // The listed version equals the running one, so nothing may be fetched and no restart
        // requested.
        site.listRelease("1.2.10.0");
        QVERIFY(child(site.check(), "EdtNome")->isVisible());
        QCOMPARE(site.files(), untouched);
        QVERIFY(site.requests.isEmpty());
    }

    // In each row the signature, if there is one, is made over "new program"; the row changes one
    // thing around it. "bad program" has the same 11 characters, so a check of the size alone
    // would pass it. The rows with another version or name serve the right bytes, and only the
    // signed statement gives them away.
    void refusesAnExecutableThatIsNotTheRelease_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("signedName");
        QTest::addColumn<QString>("signedVersion");
        QTest::addColumn<bool>("hasKey");
        const QByteArray release = "new program";
        QTest::newRow("tampered") << QByteArray("bad program") << executableBlob << "1.3.0.0" << true;
        QTest::newRow("truncated") << release.chopped(1) << executableBlob << "1.3.0.0" << true;
        QTest::newRow("unsigned") << release << ""
                                  << "" << true;
        QTest::newRow("an older release") << release << executableBlob << "1.1.0.0" << true;
        QTest::newRow("another program") << release << "quorvan/scanner64.exe"
                                         << "1.3.0.0" << true;
        QTest::newRow("no publisher's key") << release << executableBlob << "1.3.0.0" << false;
    }

    void refusesAnExecutableThatIsNotTheRelease()
    {
        QFETCH(QByteArray, served);
        QFETCH(QString, signedName);
        QFETCH(QString, signedVersion);
        QFETCH(bool, hasKey);
        Site site;
        site.upload(executableBlob, served);
        if (!signedName.isEmpty())
            site.upload(executableBlob + ".sig", site.signature(signedName, signedVersion, "new program"));
        // Site has already written a valid key, so it is emptied after construction.
        if (!hasKey)
            setInstallation("update/publisher_key", {});
        site.listRelease("1.3.0.0");

        QVERIFY(!offersLogon(site.check()));
        QCOMPARE(site.journey.dialogs.takeTexts(),
                 {"Quorvan - Erro ao Atualizar: Ocorreu um erro ao atualizar a aplicação\n"
                  "A aplicação será encerrada e tentará atualizar novamente."});
        // A refused release closes the program and does not fall back to the logon, and the
        // installed files stay as they were.
        QCOMPARE(site.requests, {"end"});
        QCOMPARE(site.files(), untouched);
    }

    void aDownloadThatBreaksOffEndsTheProgram()
    {
        Site site;
        // Promises 100 bytes but sends the 7 of "new pro" for a GET. Other requests, such as HEAD,
        // get the headers alone, so the program learns a size before the transfer fails.
        const FakeServer server([](FakeServer::Peer& peer) {
            const bool isDownload = peer.readRequest().startsWith("GET");
            peer.write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100\r\n\r\n");
            if (isDownload)
                peer.write("new pro");
        });
        setInstallation("update/endpoint", server.url().toString());
        site.listRelease("1.3.0.0");
        site.check();
        QVERIFY(site.journey.dialogs.takeTexts().join('|').startsWith(
            "Quorvan - Atualização: Ocorreu um erro ao baixar a atualização.\nCodigo do erro: "));
        QCOMPARE(site.requests, {"end"});
        QCOMPARE(site.files(), untouched);
    }

    void aMisnumberedReleaseIsInstalledOnce()
    {
        Site site;
        site.publish(executableBlob, "1.3.0.0", "new program");
        site.listRelease("1.3.0.0");
        QVERIFY(!offersLogon(site.check()));
        QVERIFY(offersLogon(site.check()));
        QCOMPARE(site.requests, {"restart"});
    }

    void fetchesOnlyNewerSignedFilesInsideTheFolder()
    {
        Site site;
        // Publishes and lists under one date, which makes a complete offer. The entries listed
        // without it lack a blob or a signature.
        const auto offer = [&](const QString& kind, const QString& name, const QString& date) {
            site.publish(kind + '/' + name, date, "new");
            site.listFile(kind, name, date);
        };
        site.listFile("APP", "../x", lately);
        site.listFile("..", "x", lately);
        site.listFile("APP", "absent.txt", lately);
        offer("APP", "sub/x", lately);
        offer("APP", "ajuda.txt", longAgo);
        offer("dll32", "lib32.so", lately);
        offer("dll64", "lib.so", lately);
        offer("Imagens", "logo.png", lately);
        site.upload("dll64/unsigned.so", "new");
        site.listFile("dll64", "unsigned.so", lately);
        QVERIFY(offersLogon(site.check()));
        // APP and dll64 files land beside the program, images in their own subfolder. The dll32
        // file, the one in "sub" and the older ajuda.txt are left out although they are signed,
        // and a refused support file does not block the logon.
        const QStringList expected{"Imagens/logo.png=new", untouched[0], "lib.so=new", untouched[1]};
        QCOMPARE(site.files(), expected);
        QVERIFY(!QFile::exists(site.path("../x")));
        // Each bad value is tried both as the name and as the kind, since either one becomes part
        // of the target path.
        for (const char* unsafe : {"../x", "..", "/x", "a\\b", ""})
            QVERIFY(!app::destinoDe({"APP", unsafe}) && !app::destinoDe({unsafe, "x"}));

        // A file of the listed date is not fetched again, and an old one does not pass under a new date.
        site.publish("dll64/lib.so", lately, "same date");
        // The blob's signature still names 2020-01-01 10:00:00 while the list now says 2024-05-06
        // 07:08:09, so the statement does not match and the file is refused until it is published
        // again below.
        site.journey.directory.sql("update Vrel.Sys_ListaArquivosVCL set Dt_Arquivo = ? where Nome = 'ajuda.txt'",
                                   {lately});
        QVERIFY(offersLogon(site.check()));
        QCOMPARE(site.files(), expected);
        site.publish("APP/ajuda.txt", lately, "new help");
        site.check();
        QCOMPARE(readFile(site.path("ajuda.txt")), "new help");
        QCOMPARE(readFile(site.path("lib.so")), "new");
    }

    void aReadOnlyFolderKeepsNobodyOut()
    {
        Site site;
        site.executable = "/proc/quorvan"; // Where not even root may write.
        QVERIFY(offersLogon(site.check()) && site.journey.dialogs.take().isEmpty());
        site.publish(executableBlob, "1.3.0.0", "new program");
        site.listRelease("1.3.0.0");
        // An update that cannot be written is reported in a dialog, but the logon stays available
        // and neither an end nor a restart is requested.
        QVERIFY(offersLogon(site.check()) && site.requests.isEmpty());
        QVERIFY(site.journey.dialogs.takeTexts().join('|').startsWith("Quorvan - Atualização: A versão 1.3.0.0 "));
    }

    void whatClientsReadOfTheReleasesCanWriteNothing()
    {
        Site site;
        site.publish(executableBlob, "1.3.0.0", "new program");
        const QString grants = site.journey.directory.scalar("select AccountKey1 from Sys_Versao").toString();
        const QString grant = app::permissoesDe(grants).value("quorvan");
        // A text with one bare grant and no other lines is read as the grant of "quorvan" too.
        QVERIFY(!grant.isEmpty() && grant == app::permissoesDe(grant).value("quorvan"));
        const auto store = storage::openStoreWithGrant(StorageAccount::endpoint(), site.account().name(), grant);
        const storage::BlobId blob{"quorvan", "quorvan64.exe"};

        const QString copy = site.path("copia");
        store->download(blob, copy);
        QCOMPARE(readFile(copy), "new program");
        QCOMPARE(store->list("quorvan").size(), 2);
        // True only for an error of kind Denied. A write that succeeds, or one that fails for
        // another reason such as a missing container, gives false and fails the check.
        const auto refuses = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const storage::Error& error) {
                return error.kind() == storage::Error::Kind::Denied;
            }
            return false;
        };
        QVERIFY(refuses([&] { store->upload(copy, blob); }));
        QVERIFY(refuses([&] { store->upload(copy, {"novo", "quorvan64.exe"}); }));
        QVERIFY(refuses([&] { store->remove(blob); }));
        QVERIFY(refuses([&] { store->copy({"quorvan", "quorvan64.exe.sig"}, blob); }));
        // Read through the account's own access, not the grant: the executable still has its 11
        // bytes after the four refused writes.
        QCOMPARE(site.account().open()->info(blob)->size, qsizetype(strlen("new program")));
        // Nor does it read another container of the account.
        site.publish("APP/ajuda.txt", lately, "new help");
        QVERIFY(refuses([&] { store->download({"app", "ajuda.txt"}, copy); }));
        QVERIFY(refuses([&] { store->list("app"); }));

        // A key in its place is not used as one.
        QVERIFY_THROWS_EXCEPTION(
            storage::Error,
            storage::openStoreWithGrant(StorageAccount::endpoint(), site.account().name(), StorageAccount::key()));
    }

    void aFailedCheckKeepsItsReasonAndTheSettings()
    {
        Site site;
        site.listRelease("1.3.0.0");
        QVERIFY(statusOf(site.check()).startsWith("Ocorreu um erro ao conectar na nuvem.\nO "));

        // A grant that the account signed but that may write is not used, so no release is read with it.
        site.publish(executableBlob, "1.3.0.0", "new program");
        site.journey.directory.sql("update Sys_Versao set AccountKey1 = ?", {site.grants("rwdl")});
        QCOMPARE(statusOf(site.check()), "Ocorreu um erro ao conectar na nuvem.\n"
                                         "A permissão de acesso ao armazenamento permite mais do que ler e listar os "
                                         "arquivos.");
        QVERIFY(site.requests.isEmpty());

        // Nor is one of the whole account, which would read every container of it.
        site.journey.directory.sql("update Sys_Versao set AccountKey1 = ?", {site.account().grant("rl")});
        QCOMPARE(statusOf(site.check()), "Ocorreu um erro ao conectar na nuvem.\n"
                                         "A permissão de acesso ao armazenamento vale para toda a conta, e não só "
                                         "para um contêiner ou um arquivo.");
        QVERIFY(site.requests.isEmpty());

        // These grants carry the right permissions and containers but are signed with another key,
        // so they differ from the two cases above, which were turned down for what they allow.
        site.journey.directory.sql("update Sys_Versao set AccountKey1 = ?", {site.grants("rl", "errada")});
        QWidget* login = site.check();
        QVERIFY(statusOf(login).contains("Verifique se sua data está correta"));
        QCOMPARE(child<QProgressBar>(login, "Progressbar")->value(), 100);
        screenshot(login, "update-denied");

        site.journey.directory.setReachable(false);
        login = site.check();
        QCOMPARE(statusOf(login), "Não foi possivel se conectar no servidor de arquivo(nuvem), Erro:Conexão");
        QVERIFY(!offersLogon(login) && site.requests.isEmpty());
        // The settings must stay within reach from a login window that offers no logon, so that
        // the user can correct the connection.
        click(login, "Image1");
        window("FrmConfiguracao");
    }
};

QUORVAN_TEST_MAIN(UpdateTest)
#include "tst_update.moc"
