// calc/ compiled to WebAssembly (calculator.wasm), called through the plain C functions of
// web/wasm/calculator.cpp with no runtime between: texts go in and come back as UTF-16 in the
// module's memory, passed as their length. A new call: its C function there, and here a method
// doing call('<name>', ...args) and reading the answer with text(i) and number(i).
//
// Usage: const calculator = await createCalculator();  (in node: { wasmBinary: bytes })
// The calls: calculate (V, its working), sizeTank (the tank, its pre-charge and the standard's
// check beside V, with their lines and working) and tankChart (V and Vn against the storeys),
// and the editing rules of the fields and the selector; each method below says what it gives.

// A page has one calculator, asked for by its head as soon as this file is in, so that it is
// ready and warmed up when the other modules are.

// What the module asks of its host. Its memory grows by itself (the view below follows it);
// the C library's exit is on no path of the page's calls, and should an abort reach it, the
// call fails as a broken module would.
const imports = {
  env: { emscripten_notify_memory_growth: () => {} },
  wasi_snapshot_preview1: {
    proc_exit: (status) => {
      throw new Error(`calculator.wasm exited with ${status}`);
    },
  },
};

// The module's compiled code, from the compilation the page's head started, or started here.
async function compile() {
  const url = new URL('calculator.wasm', import.meta.url);
  try {
    return await (globalThis.genlesmeCompiling ?? WebAssembly.compileStreaming(fetch(url)));
  } catch (failure) {
    // A server that sends the module as another type than application/wasm: compiled from
    // its bytes instead. Any other failure (no network) stands.
    if (!(failure instanceof TypeError)) {
      throw failure;
    }
    const response = await fetch(url);
    if (!response.ok) {
      throw failure;
    }
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

const utf16 = new TextDecoder('utf-16le');
// Up to this many code units, a text is quicker built from its units than decoded.
const shortText = 32;

// The plain calls of a module's compiled code (web/wasm/exchange.h): call(name, ...args), and
// what the last call gave back, text(index) and number(index).
async function bind(code) {
  const instance = await WebAssembly.instantiate(code, imports);
  const module = instance.exports;
  module._initialize?.();

  // The memory's view, taken anew when the memory has grown (which detaches the old one).
  let units = new Uint16Array(module.memory.buffer);
  const memory = () => {
    if (units.buffer !== module.memory.buffer) {
      units = new Uint16Array(module.memory.buffer);
    }
    return units;
  };

  // Calls genlesme_<name>: each text argument is written into the input area and passed as its
  // length; a number is passed as it is.
  function call(name, ...args) {
    let length = 0;
    for (const arg of args) {
      length += typeof arg === 'string' ? arg.length : 0;
    }
    let at = module.genlesme_input(length) / 2;
    const heap = memory();
    const passed = args.map((arg) => {
      if (typeof arg !== 'string') {
        return arg;
      }
      for (let i = 0; i < arg.length; i += 1) {
        heap[at + i] = arg.charCodeAt(i);
      }
      at += arg.length;
      return arg.length;
    });
    return module[`genlesme_${name}`](...passed);
  }

  // The index-th text the last call gave back, code unit for code unit. A long one is decoded,
  // the fast way, unless the decoder shows U+FFFD, which may stand for a lone surrogate (a
  // pasted text may bring one): then, like a short one, it is built from its units.
  function text(index) {
    const start = module.genlesme_output(index) / 2;
    const units = memory().subarray(start, start + module.genlesme_output_length(index));
    if (units.length > shortText) {
      const decoded = utf16.decode(units);
      if (!decoded.includes('\uFFFD')) {
        return decoded;
      }
    }
    let exact = '';
    for (let at = 0; at < units.length; at += 4096) {
      exact += String.fromCharCode.apply(null, units.subarray(at, at + 4096));
    }
    return exact;
  }
  const number = (index) => module.genlesme_number(index);
  return { call, text, number };
}

// What a call that the module refuses returns instead of its answer (web/wasm/exchange.h's
// Refusal): an argument that names nothing the module knows, or a call before the one it needs.
const unknownName = -1;
const notReady = -2;

// A calculator over the module's compiled code.
async function instantiate(code) {
  const { call, text, number } = await bind(code);
  const codeUnit = (separator) => (separator.length === 1 ? separator.charCodeAt(0) : 0);

  // The options of the tank and the check, in the order the module takes them: texts, "" for
  // the default.
  const tankArguments = (options) => [options.staticHeight ?? '', options.margin ?? '',
    options.sizes ?? '', options.valve ?? '', options.temperature ?? ''];
  // An option the module refused: { ok: false, option, message, lang }.
  const optionNames = ['staticHeight', 'margin', 'sizes', 'valve', 'temperature'];
  const refusal = () => ({ ok: false, option: optionNames[number(0)], message: text(0),
    lang: text(2) });

  const keptTyped = (field, typed) => {
    if (call('kept_typed', String(field), typed) === unknownName) {
      throw new RangeError(`unknown field kind "${field}"`);
    }
    return text(0);
  };

  return {
    // "Hesapla": { ok, text: the result field's text or the error dialog's message, working,
    // lang: the message's language }. The separator is one character; any other text falls
    // back as a locale's separator does.
    calculate(capacity, height, storeys, radiatorIndex, separator) {
      const ok = call('calculate', capacity, height, storeys, radiatorIndex, codeUnit(separator));
      return { ok: ok === 1, text: text(0), working: text(1), lang: text(2) };
    },
    // The tank and the standard's check beside V, for the inputs of calculate and `options`:
    // { staticHeight, margin, sizes, valve, temperature } as typed ("" or absent for the
    // defaults: N·H, 0,2 bar, 8…1000 lt, 3 bar, 90 °C) and `check` (the comparison open).
    // Gives null when V itself fails (calculate says why); { ok: false, option, message, lang }
    // when an option cannot be read (`option` names it, `message` is Turkish); else
    // { ok: true, ...sizing } with every number a text rendered as results are:
    //   volume, tank ("100", "2×1000", "" for none), tankCount, tankSize, precharge (p0),
    //   floorApplies, margin, staticGiven, staticHeight (Hst), staticPressure (pst),
    //   ruleFinal (the rule's pe), ruleValve (the valve it presumes), sizes ("8,12,…"),
    //   check ("notAsked", "noMeaning", "valveTooLow", "sized", "outOfRange"), valve,
    //   temperature; with the check's inputs usable: fillDensity, flowDensity, expansion (e),
    //   waterContent (Vs), expansionVolume (Ve), reserve (Vwr), finalPressure (pe),
    //   ruleValveHigher; "valveTooLow": valveNeeded (the setting to exceed); "sized": vessel
    //   (Vn), vesselTank, ratio (V/Vn), narrow;
    //   the cells of the CSV and the batch: tankCell, prechargeCell, vesselCell, vesselTankCell
    //   ("-" for none, "yetersiz", "" where the check was not opened);
    //   the lines to show, in short Turkish: tankLine, notes [], checkLines []; and the working
    //   after V's: assumptions [], tankWorking [], checkWorking [].
    // Flags are booleans.
    sizeTank(capacity, height, storeys, radiatorIndex, separator, options = {}) {
      const answer = call('size_tank', capacity, height, storeys, radiatorIndex,
        codeUnit(separator), ...tankArguments(options), options.check ? 1 : 0);
      if (answer === 0) {
        return null;
      }
      if (answer === 2) {
        return refusal();
      }
      const sizing = { ok: true, notes: [], checkLines: [], assumptions: [], tankWorking: [],
        checkWorking: [] };
      const lists = { note: 'notes', checkLine: 'checkLines', assumption: 'assumptions',
        tankWorking: 'tankWorking', checkWorking: 'checkWorking' };
      const flags = ['inRange', 'floorApplies', 'staticGiven', 'ruleValveHigher', 'narrow'];
      for (const line of text(0).split('\n')) {
        if (line === '') {
          continue;
        }
        const tab = line.indexOf('\t');
        const key = line.slice(0, tab);
        const value = line.slice(tab + 1);
        if (key in lists) {
          sizing[lists[key]].push(value);
        } else {
          sizing[key] = flags.includes(key) ? value === '1' : value;
        }
      }
      return sizing;
    },
    // The chart for the same arguments (the check counts as open): V and Vn for the building
    // with 1 up to twice its storeys, at most 100. Null when V fails, a refusal as sizeTank's;
    // else { ok: true, rows: [{ storeys, volume, tank, vessel, vesselTank, volumeValue,
    // vesselValue }], valveFailsFrom }: volume, tank, vessel and vesselTank as the table shows
    // them ("yetersiz" where the valve is too low), volumeValue and vesselValue numbers to
    // draw (vesselValue null where too low), valveFailsFrom the first storey count from which
    // the valve no longer serves, or null. No rows under 1 storey.
    tankChart(capacity, height, storeys, radiatorIndex, separator, options = {}) {
      const answer = call('tank_chart', capacity, height, storeys, radiatorIndex,
        codeUnit(separator), ...tankArguments(options));
      if (answer === 0) {
        return null;
      }
      if (answer === 2) {
        return refusal();
      }
      const failsFrom = number(0);
      const rows = text(0).split('\n').filter((line) => line !== '').map((line) => {
        const [n, volume, tank, vessel, vesselTank, volumeValue, vesselValue] = line.split('\t');
        return { storeys: Number(n), volume, tank, vessel, vesselTank,
          volumeValue: Number(volumeValue),
          vesselValue: vesselValue === '' ? null : Number(vesselValue) };
      });
      return { ok: true, rows, valveFailsFrom: failsFrom === 0 ? null : failsFrom };
    },
    // The separator the page reads and writes numbers with.
    typedSeparator: () => String.fromCharCode(call('typed_separator')),
    // The characters of a typed or composed text that a field of the kind `field` ("decimal"
    // or "integer", as its data-keys says) lets through, each as the field takes its key; a
    // RangeError for another kind.
    keptTyped,
    // The text such a field takes a typed text as, or null where it refuses any of it: typed
    // text goes in whole or not at all, as a key does.
    typedAs: (field, typed) => {
      const kept = keptTyped(field, typed);
      return kept.length === typed.length ? kept : null;
    },
    // The [start, end) of a field's text that one Backspace, or Delete (`forward`), removes
    // from the selection [start, end).
    deletedRange: (fieldText, start, end, forward) => {
      const from = call('deleted_range', fieldText, start, end, forward ? 1 : 0);
      return [from, number(0)];
    },
    // A single-line field's { text, caret } after an insertion ending at `caret`.
    singleLineText: (whole, caret) => {
      const kept = call('single_line_text', whole, caret);
      return { text: text(0), caret: kept };
    },
    // Gives the selector's items (texts of one line each), kept for every editSelector after.
    setSelectorItems(list) {
      const broken = list.find((item) => typeof item !== 'string' || item.includes('\n'));
      if (broken !== undefined) {
        throw new RangeError(`a selector item is a text of one line: ${JSON.stringify(broken)}`);
      }
      call('set_selector_items', list.map((item) => `${item}\n`).join(''));
    },
    // The selector after an edit: { state: { text, selectionStart, selectionEnd, item },
    // completed }, from its state before and the edit: `kind` "type" (`editText` over the
    // selection), "backspace" or "change" (`editText` and its selection are new). A RangeError
    // for another kind, an Error before setSelectorItems.
    editSelector(before, kind, editText = '', editStart = 0, editEnd = 0) {
      const completed = call('edit_selector', before.text, before.selectionStart,
        before.selectionEnd, before.item, String(kind), editText, editStart, editEnd);
      if (completed === unknownName) {
        throw new RangeError(`unknown edit kind "${kind}"`);
      }
      if (completed === notReady) {
        throw new Error('editSelector before setSelectorItems: the selector has no items yet');
      }
      return {
        state: { text: text(0), selectionStart: number(0), selectionEnd: number(1),
          item: number(2) },
        completed: completed === 1,
      };
    },
  };
}

// The browser compiles each of the module's functions on its first call, on the page's thread:
// a calculation and a typed text made in a task of their own once the module is there spare
// the user's first "Hesapla" and first key that wait.
function warmUp(calculator) {
  setTimeout(() => {
    calculator.calculate('100', '3', '5', 0, calculator.typedSeparator());
    calculator.keptTyped('decimal', '1');
  }, 0);
  return calculator;
}

// The plain calls of a module other than the page's, from its bytes (the tests' module, which
// has calls of its own besides the page's).
export const moduleCalls = (wasmBinary) => WebAssembly.compile(wasmBinary).then(bind);

let pageCalculator = null;

// `wasmBinary`: the module's bytes, where there is no fetching them (node); each call gives a
// calculator of its own. Without it, the page's one calculator.
export default function createCalculator({ wasmBinary } = {}) {
  if (wasmBinary) {
    return WebAssembly.compile(wasmBinary).then(instantiate);
  }
  pageCalculator ??= compile().then(instantiate).then(warmUp);
  return pageCalculator;
}
