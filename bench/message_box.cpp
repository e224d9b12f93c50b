// The error box's opening time for messages quoting a long pasted text without spaces, from the
// call until the box has been painted once: the time per character must not grow with the
// length. The box closes itself as soon as it has been painted.

#include "ExceptionMessage.h"
#include "exceptions.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The message a field holding `length` digits and a letter gets.
calc::EConvertError LongTextFailure(std::size_t length) {
    return calc::EConvertError(u"'" + std::u16string(length, u'1') +
                               u"x' is not a valid floating point value");
}

void OpenMessageBox(benchmark::State& state) {
    const calc::EConvertError failure = LongTextFailure(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->repaint();
                box->close();
            }
        });
        ShowExceptionMessage(nullptr, QStringLiteral("genlesme"), failure);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(OpenMessageBox)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
