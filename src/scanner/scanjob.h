#pragma once

#include "acquisition/acquisition.h"
#include "shared/loader.h"

#include <QObject>

namespace quorvan::scanner {

class PageModel;
struct Pagina;

/// Runs one scan at a time in the background. Each page joins the list as it arrives, and stays there whatever happens
/// to the next; failures are reported here.
class ScanJob : public QObject {
    Q_OBJECT

public:
    ScanJob(PageModel& paginas, QWidget* window);
    ~ScanJob() override;

    /// With the interface the user is asked for the scanner's settings first. They hold for its later scans too.
    void start(const acquisition::Source& scanner, bool exibirInterface);

    /// It still runs until the device has let go.
    void cancel() { m_stop.request_stop(); }

    bool isRunning() const { return m_work.isRunning(); }

signals:
    void runningChanged();

private:
    void askSettings(const acquisition::Source& scanner);
    void scan(const acquisition::Source& scanner);
    void take(const Pagina& pagina);

    /// Runs the work on a worker and then, if it went well, the next step here.
    void run(const acquisition::Source& scanner, std::function<void()> work, std::function<void()> next);

    PageModel& m_paginas;
    QWidget* m_window;
    QHash<QString, acquisition::Settings> m_settings;
    std::stop_source m_stop;
    Loader m_work;
};

} // namespace quorvan::scanner
