#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main function of a benchmark program that needs a Qt application
// object (for its folder, its files or its processes).
inline int RunQtBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
