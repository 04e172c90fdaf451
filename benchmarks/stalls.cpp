/*
 * Measures how long the main thread stays away from its event loop during a tour of the program,
 * at two network delays. measureStalls() puts a relay before the database, and each function of
 * the tour passes its steps to a Stalls object, which files them by name, so that the same step in
 * a later round adds a sample. What has to be prepared between steps runs outside them and does
 * not count. The worst median of each delay becomes its figure.
 */
#include "figures.h"
#include "files/downloads.h"
#include "files/uploads.h"
#include "measure.h"
#include "office.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "support/gui.h"
#include "support/relay.h"
#include "support/transfers.h"
#include "walk.h"

#include <QSettings>

namespace quorvan::bench {

namespace {

using namespace std::chrono_literals;

/// The stalls of a walk that is taken several times, by step.
class Stalls {
public:
    void during(const QString& step, const Action& action) { m_steps[step].add(longestStall(action, step)); }
    // The function it returns holds this object's address and must not outlive it.
    Step step()
    {
        return [this](const QString& name, const Action& action) { during(name, action); };
    }

    // Asks by the exact name given to during(), as in "open FrmModuloTarefa".
    bool took(const QString& step) const { return m_steps.contains(step); }

    /// The worst step's median, and that step.
    std::pair<double, QString> longest() const
    {
        // Starts below zero, so that even a step without a stall replaces it; with no steps at
        // all, -1 and an empty name come back. Of equal medians the first by name wins: with A at
        // 12, B at 40 and C at 40, it is B.
        std::pair<double, QString> worst{-1, {}};
        for (const auto& [step, stalls] : m_steps) {
            explain(QString("%1 (at worst %2)").arg(step).arg(qRound(stalls.highest())), stalls.median());
            if (stalls.median() > worst.first)
                worst = {stalls.median(), step};
        }
        return worst;
    }

private:
    std::map<QString, Samples> m_steps;
};

void walkThroughCases(GeneratedOffice& office, Stalls& stalls)
{
    stalls.during("open the case window", office.tileClick(Modulo::Consulta));
    const test::CaseWindow consulta;
    stalls.during("search for many cases", [&] { startSearch(consulta, "BtnEdtBusca", commonParty); });
    // Comes after the common name, so that the long case is the one whose tabs are walked through
    // next.
    stalls.during("search for the long case", [&] { startSearch(consulta, "BtnEdtBusca", rareParty); });
    walkThroughCase(office, consulta, stalls.step());
    consulta->close();
}

void searchInModule(GeneratedOffice& office, Modulo modulo, const QString& name, const QString& text, Stalls& stalls)
{
    // The prefix "open " is part of a contract: measureStalls() looks for it to learn whether a
    // requested module was visited.
    stalls.during("open " + name, office.tileClick(modulo));
    QWidget* window = test::window(name);
    stalls.during("search in " + name, [&] { startSearch(window, "BtnEdtBusca", text); });
    window->close();
}

void loadReport(Stalls& stalls)
{
    const Report report;
    stalls.during("load the large grid", [&] { report.search(); });
    // Sorted and left to settle outside a step, so that this work does not count towards the
    // reload that follows.
    report.grid->sortBy(report.grid->rows().indexOf("Partes"));
    runUntilQuiet();
    stalls.during("load the large grid again, sorted", [&] { report.search(); });
    stalls.during("close the large grid", [&] { report.window->close(); });
}

void transfer(GeneratedOffice& office, const QString& file, Stalls& stalls)
{
    test::JobResult job;
    stalls.during("upload", [&] { files::UploadFileComBD({.origem = firstEntry(), .arquivo = file}, job); });
    // Takes the upload's result out before the same object receives the download's. The blob is
    // needed twice: to fetch it, and to delete it at the end, so that rounds do not pile up files
    // of 256 MiB.
    const storage::BlobId blob = files::blobDoCaminho(job.take().caminho);
    stalls.during("download", [&] { files::DownloadArquivo(blob, "Autos", job); });
    QFile::remove(job.take().caminho);
    Session::current().store()->remove(blob);
    office.opened.take();
}

/// Only those modules, each as the whole walk takes it: the task and people modules with their search.
void walkOnly(GeneratedOffice& office, const QStringList& only, Stalls& stalls)
{
    // Passes over names it does not know, among them the two handled below.
    walkThroughModules(office, stalls.step(), only);
    if (only.contains("FrmModuloTarefa"))
        searchInModule(office, Modulo::Tarefa, "FrmModuloTarefa", {}, stalls);
    if (only.contains("FrmModuloPessoa"))
        searchInModule(office, Modulo::Pessoa, "FrmModuloPessoa", commonParty, stalls);
}

} // namespace

void measureStalls()
{
    test::Relay relay(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
    // Has to be written before the office starts the program, which is to connect through the
    // relay. The office's own connection for inOffice() takes PGPORT itself, so its statements
    // bypass the delay.
    QSettings(platform::installationFile(), QSettings::IniFormat)
        .setValue("database/port", QString::number(relay.port()));
    GeneratedOffice office;
    office.useAzure();
    const QString file = writeLargeFile();

    // The window names of the modules to walk through alone, separated by commas, to compare two builds in turn.
    const QStringList only = qEnvironmentVariable("QUORVAN_STALL_WALK").split(',', Qt::SkipEmptyParts);

    // An office database nearby, then one in a data centre or over a VPN; each figure is printed once it is taken.
    for (const auto& [roundTrip, figure] : {std::pair{30ms, "stall_ms_30"}, std::pair{150ms, "stall_ms"}}) {
        relay.setDelay(roundTrip);
        explain(QString("a statement through the relay of %1 ms").arg(roundTrip.count()),
                timed([] { Session::current().pool()->acquire()->ping(); }));
        Stalls stalls;
        // With three rounds the median is the middle value, so one outlier does not decide a step:
        // 20, 90 and 25 give 25.
        for (int round = 0; round < 3; ++round) {
            if (!only.isEmpty()) {
                walkOnly(office, only, stalls);
                continue;
            }
            const double took = timed([&] {
                walkThroughCases(office, stalls);
                saveInCase(office, stalls.step());
                walkThroughModules(office, stalls.step());
                walkFurther(office, stalls.step());
                searchInModule(office, Modulo::Tarefa, "FrmModuloTarefa", {}, stalls);
                searchInModule(office, Modulo::Pessoa, "FrmModuloPessoa", commonParty, stalls);
                loadReport(stalls);
                transfer(office, file, stalls);
            });
            explain(QString("round %1 of the walk at %2 ms").arg(round + 1).arg(roundTrip.count()), took / 1000, "s");
        }
        // A name that the walk does not know would leave a figure of nothing, within its limit.
        for (const QString& name : only) {
            if (!stalls.took("open " + name))
                test::abortTest("QUORVAN_STALL_WALK names no module of the walk: " + name);
        }
        const auto [longest, step] = stalls.longest();
        explain(
            QString("%1, the longest stall at %2 ms, in the step \"%3\"").arg(figure).arg(roundTrip.count()).arg(step),
            longest);
        // The limit is the same for both delays. A main thread that waits for a single statement
        // exceeds it at 150 ms; at 30 ms it takes two, one after the other.
        report(figure, longest, 50);
    }
}

} // namespace quorvan::bench
