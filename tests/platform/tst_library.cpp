#include "platform/library.h"
#include "support/files.h"
#include "support/test.h"

using namespace quorvan;

namespace {

QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class LibraryTest : public QObject {
    Q_OBJECT

private slots:
    /// This program links every library of ours, so none of them may need these at start.
    void startsWithoutTheLibrariesLoadedOnFirstUse()
    {
        for (const char* file : {"libcurl.so.4", "libxlsxwriter.so.4", "libqpdf.so.29", "libQt6Pdf.so.6",
                                 "libZXing.so.2", "libQt6WebEngineCore.so.6", "libQt6WebEngineWidgets.so.6"})
            QVERIFY2(!test::isLoaded(file), file);
    }

    void findsAFunctionOrSaysWhatIsMissing()
    {
        const platform::SharedLibrary curl("libcurl.so.4");
        using Version = char*();
        QVERIFY(QByteArray(curl.function<Version>("curl_version")()).startsWith("libcurl/"));
        QVERIFY(test::isLoaded("libcurl.so.4"));

        const QString missingFunction = failureOf([&] { curl.function<Version>("curl_unheard_of"); });
        QVERIFY2(missingFunction.contains("libcurl.so.4") && missingFunction.contains("curl_unheard_of"),
                 qPrintable(missingFunction));
        const QString missingLibrary = failureOf([] { platform::SharedLibrary("libunheard-of.so.1"); });
        QVERIFY2(missingLibrary.contains("libunheard-of.so.1"), qPrintable(missingLibrary));
    }

    void findsTheFolderOfItsOwnCode()
    {
        QVERIFY(QFileInfo::exists(platform::codeFolder() + "/libquorvan_imagepdf.so"));
    }
};

QUORVAN_TEST_MAIN(LibraryTest)
#include "tst_library.moc"
