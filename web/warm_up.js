// Makes each of the page's calls of the calculation's module once, in a worker thread, so that
// the browser compiles their code (it does so on a function's first call) away from the
// page's thread; the module's code, sent by web/calculator.js, is shared with the page's
// instance. A result with its working, a failure's message, the selector and a field rule.
import createCalculator from './calculator.js';

self.addEventListener('message', async ({ data: module }) => {
  try {
    const calculator = await createCalculator({ module });
    calculator.calculate('100', '3', '5', 0, ',');
    calculator.calculate('x', '3', '5', 1, ',');
    calculator.findItem(['Panel Radyatör'], 'p', false);
    calculator.findItem(['Panel Radyatör'], 'panel radyatör', true);
    calculator.acceptsTyped('decimal', '1');
    calculator.separatorFor(0x2c);
  } finally {
    self.postMessage('done');
    self.close();
  }
}, { once: true });
