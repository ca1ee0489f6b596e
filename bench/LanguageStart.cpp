// The language at start, as the program does it before its window: choosing
// the language and loading its translations (the program's
// siravel4_<lang>.qm beside this benchmark and Qt's qtbase_<lang>.qm), and
// the same with the plain application object the command line is parsed
// under made, the translations installed into it, the command line parsed
// and the object ended again. Rows: 0 German (Qt's translation only), 1
// English (both). Target: the loading at most 5 ms.

#include "app/CommandLine.h"
#include "language/Language.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <optional>

namespace {

LanguageEnvironment Environment(int row)
{
    return row == 0 ? LanguageEnvironment{"", "", "de_DE.UTF-8", {"de-DE"}}
                    : LanguageEnvironment{"", "", "en_GB.UTF-8", {"en-GB", "en"}};
}

void BM_LoadTranslations(benchmark::State& state)
{
    const LanguageEnvironment environment = Environment(int(state.range(0)));
    const TranslationFolders folders = TranslationFolders::ForThisProgram();
    for (auto _ : state) {
        StartLanguage start = StartInLanguage({"siravel4"}, environment, folders);
        if (!start.Problems.isEmpty())
            state.SkipWithError(qPrintable(start.Problems.constFirst()));
        benchmark::DoNotOptimize(start);
    }
}
BENCHMARK(BM_LoadTranslations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LanguageBeforeTheWindow(benchmark::State& state)
{
    const LanguageEnvironment environment = Environment(int(state.range(0)));
    const TranslationFolders folders = TranslationFolders::ForThisProgram();
    char name[] = "siravel4";
    char* argv[] = {name, nullptr};
    const QStringList arguments{"siravel4", "--canvas=raster"};
    for (auto _ : state) {
        const StartLanguage start = StartInLanguage(arguments, environment, folders);
        std::optional<QCoreApplication> plain;
        int argc = 1;
        plain.emplace(argc, argv);
        start.Loaded.Install();
        const CommandLine commandLine = ParseCommandLine(arguments);
        benchmark::DoNotOptimize(commandLine);
        start.Loaded.Remove();
        plain.reset();
    }
}
BENCHMARK(BM_LanguageBeforeTheWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
