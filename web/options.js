// The tank's options as the page takes them before their own controls (tank.js) are there: the
// sizes kept on the device, the option fields' typing into the state, and tank.js itself, asked
// for when the browser is idle after the first result or as soon as the user opens its part.
// Attached with the page's later parts (later.js): what was typed into the fields or opened
// before is taken as it stands.
const SIZES_KEY = 'genlesme-depo-boylari';

// Keeps the sizes on the device; where storage is refused, the page uses them until it closes.
function storeSizes(text) {
  try {
    if (text === '') {
      localStorage.removeItem(SIZES_KEY);
    } else {
      localStorage.setItem(SIZES_KEY, text);
    }
  } catch {
    // Not kept on the device.
  }
}

const whenIdle = (work) => (window.requestIdleCallback
  ? requestIdleCallback(work, { timeout: 500 }) : setTimeout(work, 0));

// `fields`: the option fields by option name; `check`: the check's part, open while the check
// is asked for; `areas`: the parts whose opening asks for tank.js at once.
export function attachTankOptions({ state, fields, check, areas }) {
  let keptSizes = null;
  try {
    keptSizes = localStorage.getItem(SIZES_KEY);
  } catch {
    // No storage: the default series.
  }
  // What is typed goes through the decimal fields' key rule (a full stop taken as the comma, as
  // a phone in an English region has no other decimal key) into the state, where the module
  // judges it.
  for (const [option, field] of Object.entries(fields)) {
    const typed = () => {
      const { calculator } = state.module;
      const kept = calculator?.keptTyped('decimal', field.value) ?? field.value;
      if (kept !== field.value) {
        const caret = calculator.keptTyped('decimal', field.value.slice(0, field.selectionEnd))
          .length;
        field.value = kept;
        field.setSelectionRange(caret, caret);
      }
      state.optionsEdited({ [option]: field.value });
    };
    field.addEventListener('input', typed);
    if (field.value !== state.options[option]) {
      typed();
    }
  }
  const checked = () => state.optionsEdited({ check: check.open });
  check.addEventListener('toggle', checked);
  checked();
  // The result's tank follows the sizes, with the options as they are now.
  state.sizesRead(keptSizes ?? '');

  let controls = null;
  const load = () => {
    controls ??= import('./tank.js').then(({ TankControls }) =>
      new TankControls({ state, store: storeSizes }));
    controls.catch((failure) => console.error(failure));
  };
  state.subscribe((changed) => {
    if (controls === null && state.module.calculator !== null &&
      (changed.has('result') || changed.has('module')) && state.result !== null) {
      whenIdle(load);
    }
  });
  const opened = () => {
    if (state.module.calculator !== null) {
      load();
    } else {
      state.subscribe(() => state.module.calculator !== null && load());
    }
  };
  for (const area of areas) {
    area.addEventListener('toggle', opened);
  }
  if (areas.some((area) => area.open)) {
    opened();
  }
  if (state.module.calculator !== null && state.result !== null) {
    whenIdle(load);
  }
}
