// Throughput of Quarvel's solver (Jacobi, then Eigsrt) beside Eigen's SelfAdjointEigenSolver on the same
// random symmetric 3×3 matrices. Run by hand; prints the rates and their ratio.
//
// Instructions per matrix, which unlike the times do not depend on the machine's load: one iteration
// of a benchmark solves the 1024 matrices once, so
//   valgrind --tool=callgrind --toggle-collect='*BM_Jacobi*' solver_bench --benchmark_filter=BM_Jacobi
//            --benchmark_min_time=0.000001
// counts 1024 matrices (and likewise BM_Eigen).
#include "solver/Module1_GenStructure.h"

#include <Eigen/Eigenvalues>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Upper triangle of each matrix: (1,1), (1,2), (1,3), (2,2), (2,3), (3,3).
using Upper = std::array<double, 6>;

const std::vector<Upper>& Matrices() {
    static const std::vector<Upper> set = [] {
        std::mt19937_64 engine(20240601);
        std::uniform_real_distribution<double> uniform(-10.0, 10.0);
        std::vector<Upper> matrices(1024);
        for (Upper& m : matrices)
            for (double& x : m)
                x = uniform(engine);
        return matrices;
    }();
    return set;
}

void CountMatrices(benchmark::State& state) {
    state.counters["matrices"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(Matrices().size()),
                           benchmark::Counter::kIsRate);
}

void BM_Jacobi(benchmark::State& state) {
    MatrixArray matrix(3, 3);
    VectorArray eigenValues(3);
    MatrixArray eigenVectors(3, 3);
    for (auto _ : state) {
        for (const Upper& m : Matrices()) {
            // Jacobi overwrites the upper triangle, so every call gets the matrix afresh.
            matrix(1, 1) = m[0];
            matrix(1, 2) = m[1];
            matrix(1, 3) = m[2];
            matrix(2, 2) = m[3];
            matrix(2, 3) = m[4];
            matrix(3, 3) = m[5];
            Module1_GenStructure::Jacobi(matrix, 3, eigenValues, eigenVectors);
            Module1_GenStructure::Eigsrt(eigenValues, eigenVectors, 3);
            benchmark::DoNotOptimize(eigenValues(1));
            benchmark::DoNotOptimize(eigenVectors(3, 3));
        }
    }
    CountMatrices(state);
}
BENCHMARK(BM_Jacobi);

void BM_Eigen(benchmark::State& state) {
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    Eigen::Matrix3d a;
    for (auto _ : state) {
        for (const Upper& m : Matrices()) {
            a << m[0], m[1], m[2], m[1], m[3], m[4], m[2], m[4], m[5];
            solver.compute(a);
            benchmark::DoNotOptimize(solver.eigenvalues().data());
            benchmark::DoNotOptimize(solver.eigenvectors().data());
        }
    }
    CountMatrices(state);
}
BENCHMARK(BM_Eigen);

// Keeps each benchmark's rate as the console shows it: of its run, or the mean of its repetitions.
class RateReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    RateReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool usable = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (usable && run.counters.count("matrices") != 0)
                rates[run.run_name.function_name] = run.counters.at("matrices").value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Matrices(); // made here, so that no benchmark's count includes them
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto jacobi = reporter.rates.find("BM_Jacobi");
    const auto eigen = reporter.rates.find("BM_Eigen");
    if (jacobi != reporter.rates.end() && eigen != reporter.rates.end()) {
        std::printf("matrices per second: Jacobi %.4g, Eigen %.4g\n", jacobi->second, eigen->second);
        std::printf("ratio Jacobi/Eigen: %.2f (time per matrix)\n", eigen->second / jacobi->second);
    }
    return 0;
}
