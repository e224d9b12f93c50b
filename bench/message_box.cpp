// The error box's opening time for messages quoting a long pasted text without spaces, from the
// call until the box has been painted once: the time per character must not grow with the
// length. The baseline is the same length of text with a space after every eighth digit, which
// Qt wraps between words. The box closes itself as soon as it has been painted.

#include "ExceptionMessage.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The message a field holding `length` digits (with a space after every eighth where asked) and
// a letter gets.
CalculationError LongTextFailure(std::size_t length, bool spaced) {
    std::u16string text(length, u'1');
    if (spaced) {
        for (std::size_t index = 8; index < length; index += 9) {
            text[index] = u' ';
        }
    }
    return CalculationError(calc::NotAFloatFailure(text + u"x"));
}

void OpenMessageBox(benchmark::State& state, bool spaced) {
    const CalculationError failure =
        LongTextFailure(static_cast<std::size_t>(state.range(0)), spaced);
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

BENCHMARK_CAPTURE(OpenMessageBox, long_word, false)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(OpenMessageBox, spaced, true)
    ->Arg(50000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
