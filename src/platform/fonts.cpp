#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFileInfo>

namespace quorvan::platform {

namespace {

/// Where fontconfig looks for its configuration: FONTCONFIG_FILE, or fonts.conf, found as a path of its own or in the
/// folders of FONTCONFIG_PATH and then in the system's.
bool hasConfigurationFile()
{
    QString file = qEnvironmentVariable("FONTCONFIG_FILE", "fonts.conf");
    if (file.startsWith(u'~'))
        file = QDir::homePath() + file.mid(1);
    if (QDir::isAbsolutePath(file))
        return QFileInfo(file).isFile();
    QStringList folders = qEnvironmentVariable("FONTCONFIG_PATH").split(u':', Qt::SkipEmptyParts);
    folders << "/etc/fonts";
    return std::ranges::any_of(folders, [&](const QString& folder) { return QFileInfo(folder + '/' + file).isFile(); });
}

/// Without a configuration, the fonts of the usual folders, with the cache where the user's caches go.
constexpr char fallback[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

} // namespace

void readFontConfiguration()
{
    // A system installed without the font configuration would have fontconfig complain at every start, and find no
    // font at all.
    if (!hasConfigurationFile()) {
        FcConfig* config = FcConfigCreate();
        if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(fallback), FcTrue)
            && FcConfigBuildFonts(config))
            FcConfigSetCurrent(config); // Which holds it from then on.
        FcConfigDestroy(config);
    }
    FcInit();
}

} // namespace quorvan::platform
