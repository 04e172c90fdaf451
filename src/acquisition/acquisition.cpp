/*
 * Lists the SANE scanners, reports what one of them offers and scans pages from it. A scan first
 * settles the options, then reads frames until a page is whole and hands it on as an image before
 * it starts the next sheet. Only a feeder gets past the first sheet. A stop request ends the scan
 * without an error, while other failures go through check.
 */
#include "acquisition/acquisition.h"

#include "acquisition/device.h"
#include "acquisition/frames.h"

#include <QRegularExpression>

#include <sane/saneopts.h>

namespace quorvan::acquisition {

namespace {

constexpr QSizeF a4Millimetres(210, 297);
constexpr double millimetresPerInch = 25.4;
constexpr int documentResolutions[] = {75, 100, 150, 200, 300, 400, 600};

// Drivers that do not offer both sides as a feed have one of these two options.
constexpr char duplexSwitch[] = "duplex";
constexpr char duplexMode[] = "adf-mode";

// Matches anywhere in the source's name and in any case: "ADF Front" counts as a feeder, "Flatbed"
// and an empty name do not.
bool isFeeder(const QString& feed)
{
    static const QRegularExpression words("feeder|adf|duplex", QRegularExpression::CaseInsensitiveOption);
    return feed.contains(words);
}

void setLength(Device& device, const char* name, double millimetres)
{
    const SANE_Option_Descriptor* option = device.describe(name);
    const bool inPixels = option && option->unit == SANE_UNIT_PIXEL;
    // A length in pixels depends on the resolution in force, so that must be set first: 210 mm at
    // 300 dpi is 210 / 25.4 * 300, about 2480 pixels.
    device.setNumber(name, inPixels ? millimetres / millimetresPerInch * device.number(SANE_NAME_SCAN_RESOLUTION)
                                    : millimetres);
}

/// The order matters: each choice can change what the next may be. An area that is refused stays the device's own.
void negotiate(Device& device, const Settings& settings)
{
    if (!settings.feed.isEmpty() && !device.setText(SANE_NAME_SCAN_SOURCE, settings.feed))
        check(SANE_STATUS_INVAL);
    if (!settings.mode.isEmpty() && !device.setText(SANE_NAME_SCAN_MODE, settings.mode))
        throw Error(Error::Kind::ColourMode, "Colour mode refused");
    if (settings.duplex
        && !(device.setNumber(duplexSwitch, *settings.duplex)
             && device.setText(duplexMode, *settings.duplex ? "Duplex" : "Simplex")))
        check(SANE_STATUS_UNSUPPORTED);
    // A refused resolution does not stop the scan, so later steps read the value back from the
    // device.
    if (settings.resolution > 0)
        device.setNumber(SANE_NAME_SCAN_RESOLUTION, settings.resolution);

    // The page size goes first because a driver may limit the scan area to it.
    setLength(device, SANE_NAME_PAGE_WIDTH, a4Millimetres.width());
    setLength(device, SANE_NAME_PAGE_HEIGHT, a4Millimetres.height());
    setLength(device, SANE_NAME_SCAN_TL_X, 0);
    setLength(device, SANE_NAME_SCAN_TL_Y, 0);
    setLength(device, SANE_NAME_SCAN_BR_X, a4Millimetres.width());
    setLength(device, SANE_NAME_SCAN_BR_Y, a4Millimetres.height());
}

/// Answers "good" once the frame is whole.
SANE_Status readFrame(SANE_Handle device, Frame& frame, const std::stop_token& stop)
{
    // SANE vouches for the frame's parameters only once the scan has started.
    SANE_Status status = sane_start(device);
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(device, &frame.format);

    std::vector<SANE_Byte> buffer(64 * 1024);
    while (status == SANE_STATUS_GOOD && !stop.stop_requested()) {
        SANE_Int length = 0;
        status = sane_read(device, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_GOOD)
            frame.bytes.append(reinterpret_cast<const char*>(buffer.data()), length);
    }
    // The loop ends with a good status only on a stop request, since a whole frame ends with EOF.
    if (status == SANE_STATUS_GOOD)
        return SANE_STATUS_CANCELLED;
    return status == SANE_STATUS_EOF ? SANE_STATUS_GOOD : status;
}

SANE_Status readPage(SANE_Handle device, QImage& page, const std::stop_token& stop)
{
    QList<Frame> frames;
    // A three-pass scanner sends red, green and blue as separate frames, and last_frame marks the
    // one that completes the page.
    do {
        if (const SANE_Status status = readFrame(device, frames.emplaceBack(), stop); status != SANE_STATUS_GOOD)
            return status;
    } while (!frames.last().format.last_frame);
    page = assemble(frames);
    return SANE_STATUS_GOOD;
}

} // namespace

QList<Source> sources()
{
    // The device list belongs to SANE, so its strings are copied while this object lives.
    const Sane sane;
    const SANE_Device** devices = nullptr;
    check(sane_get_devices(&devices, SANE_FALSE));

    QList<Source> found;
    QStringList names;
    for (; *devices; ++devices) {
        names << (QString::fromUtf8((*devices)->vendor) + ' ' + QString::fromUtf8((*devices)->model)).simplified();
        found.append({QString::fromUtf8((*devices)->name), names.last()});
    }
    // The count uses the untouched names, so renaming the first of two equal devices still leaves
    // the second recognised as a duplicate.
    for (Source& source : found) {
        if (names.count(source.name) > 1)
            source.name += " (" + source.id + ')';
    }
    return found;
}

Choices choices(const QString& id)
{
    const Device device(id);
    Choices offered{.modes = device.texts(SANE_NAME_SCAN_MODE),
                    .feeds = device.texts(SANE_NAME_SCAN_SOURCE),
                    .current = {.resolution = qRound(device.number(SANE_NAME_SCAN_RESOLUTION)),
                                .mode = device.text(SANE_NAME_SCAN_MODE),
                                .feed = device.text(SANE_NAME_SCAN_SOURCE)}};
    if (device.describe(duplexSwitch) || device.texts(duplexMode).contains("Duplex"))
        offered.current.duplex = device.number(duplexSwitch) != 0 || device.text(duplexMode) == "Duplex";

    for (const int resolution : documentResolutions) {
        if (device.accepts(SANE_NAME_SCAN_RESOLUTION, resolution))
            offered.resolutions << resolution;
    }
    // A current value outside the usual list stays selectable: 240 is added and then sorted
    // between 200 and 300.
    if (offered.current.resolution > 0 && !offered.resolutions.contains(offered.current.resolution))
        offered.resolutions << offered.current.resolution;
    std::ranges::sort(offered.resolutions);
    return offered;
}

void scan(const QString& id, const Settings& settings, const std::function<void(const QImage&)>& page,
          const std::stop_token& stop)
{
    // Declared before the guard below, so the batch is cancelled while the handle still exists.
    Device device(id);
    negotiate(device, settings);
    // Read back after negotiating, because without a requested feed the device's own source
    // decides.
    const bool feeder = isFeeder(device.text(SANE_NAME_SCAN_SOURCE));
    // Kept with each page, which then prints and converts at its paper's size.
    const int dotsPerMeter = qRound(device.number(SANE_NAME_SCAN_RESOLUTION) / 0.0254);

    // SANE wants every batch ended so, also one that went well.
    const auto endBatch = qScopeGuard([&] { sane_cancel(device.handle()); });
    for (int sheets = 0; (sheets == 0 || feeder) && !stop.stop_requested(); ++sheets) {
        QImage image;
        const SANE_Status status = readPage(device.handle(), image, stop);
        // An empty feeder is the normal end after at least one page, but an error on the first
        // sheet.
        if (status == SANE_STATUS_CANCELLED || (status == SANE_STATUS_NO_DOCS && sheets > 0))
            return;
        check(status);
        if (image.isNull())
            throw Error(Error::Kind::Other, "The device sent an empty page");
        if (dotsPerMeter > 0) {
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
        }
        page(image);
    }
}

} // namespace quorvan::acquisition
