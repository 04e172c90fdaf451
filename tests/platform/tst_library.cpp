#include "platform/library.h"
#include "support/test.h"

#include <dlfcn.h>

using namespace quorvan;

namespace {

bool isLoaded(const char* file)
{
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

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
        for (const char* file : {"libcurl.so.4", "libxlsxwriter.so.4", "libqpdf.so.29"})
            QVERIFY2(!isLoaded(file), file);
    }

    void findsAFunctionOrSaysWhatIsMissing()
    {
        const platform::SharedLibrary curl("libcurl.so.4");
        using Version = char*();
        QVERIFY(QByteArray(curl.function<Version>("curl_version")()).startsWith("libcurl/"));
        QVERIFY(isLoaded("libcurl.so.4"));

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
