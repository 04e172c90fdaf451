#pragma once

#include <QImage>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <stop_token>

/// Scanners, reached through SANE. Only the companion links this library. Every function blocks, for seconds with a
/// real device, so it is called on a worker; calls take turns. Failures are thrown as Error.
namespace quorvan::acquisition {

struct Source {
    QString id;
    QString name; ///< For the user; no two sources share one.

    bool operator==(const Source&) const = default;
};

/// What is left empty stays as the device has it.
struct Settings {
    int resolution = 0; ///< Dots per inch.
    QString mode;       ///< The colour mode, in the device's words.
    QString feed;       ///< Where the paper lies, in the device's words. Many offer both sides as a feed of its own.
    std::optional<bool> duplex;
};

/// What a device offers. A list is empty, and `current.duplex` too, where it has no such choice.
struct Choices {
    QList<int> resolutions;
    QStringList modes;
    QStringList feeds;
    Settings current;
};

class Error : public std::runtime_error {
public:
    enum class Kind { CannotOpen, Jammed, NoPaper, CoverOpen, Busy, Offline, ColourMode, Other };

    Error(Kind kind, const char* detail)
        : runtime_error(detail)
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

QList<Source> sources();
Choices choices(const QString& id);

/// Scans one A4 page from the glass, or all that the feeder holds. A stop, also from the device's own button, drops
/// the page in hand and returns.
void scan(const QString& id, const Settings& settings, const std::function<void(const QImage&)>& page,
          const std::stop_token& stop);

} // namespace quorvan::acquisition
