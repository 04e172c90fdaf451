#pragma once

#include "acquisition/acquisition.h"

#include <sane/sane.h>

#include <mutex>

namespace quorvan::acquisition {

/// The sole use of SANE, which is not safe for threads. Starting it anew each time finds devices plugged in since.
class Sane {
public:
    Sane();
    ~Sane();
    Q_DISABLE_COPY_MOVE(Sane)

private:
    std::unique_lock<std::mutex> m_turn;
};

/// Throws the Error of any status but "good".
void check(SANE_Status status);

/// An open device and its options, by their standard names. Reading one that it lacks gives nothing, and setting it
/// does nothing; a setter answers false only when the device refuses the value.
class Device {
public:
    explicit Device(const QString& id);
    ~Device();
    Q_DISABLE_COPY_MOVE(Device)

    SANE_Handle handle() const { return m_handle; }

    /// Null when there is none. One that another option has switched off is still described.
    const SANE_Option_Descriptor* describe(const char* name) const { return find(name).descriptor; }

    QString text(const char* name) const;
    QStringList texts(const char* name) const;
    bool setText(const char* name, const QString& value);

    /// Of an integer, a fixed-point or a boolean option.
    double number(const char* name) const;
    bool accepts(const char* name, double value) const;

    /// A value beyond the option's range becomes its nearest end.
    bool setNumber(const char* name, double value);

private:
    struct Option {
        SANE_Int index = 0;
        const SANE_Option_Descriptor* descriptor = nullptr;

        bool holdsText() const;
        bool holdsNumber() const;
        bool isSettable() const;
        SANE_Word toWord(double value) const;
    };

    Option find(const char* name) const;

    Sane m_sane;
    SANE_Handle m_handle = nullptr;
};

} // namespace quorvan::acquisition
