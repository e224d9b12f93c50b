// A sizing as one text, as the address's fragment, the reload after an update and the history
// keep it: kapasite=100&yukseklik=3&kat=5&radyator=1&not=B+Blok, and the tank's options where
// they are not their defaults (&statik=40&pay=0,5&karsilastir=1&ventil=6&sicaklik=70). Pure but
// for the address it keeps (followAddress), so node runs it too.

// The keys, in the order they are written; `not` only when there is a note.
const KEYS = ['kapasite', 'yukseklik', 'kat', 'radyator'];
const NOTE = 'not';

// The tank's options as their fields hold them when the user has changed nothing: the static
// height (empty: N·H), the pre-charge margin, whether the standard's check is open, the valve
// and the flow temperature.
export const TANK_DEFAULTS = Object.freeze({ staticHeight: '', margin: '0,2', check: false,
  valve: '3', temperature: '90' });
// Each option's key, written only where the option is not its default; the check as "1".
const OPTION_KEYS = [['staticHeight', 'statik'], ['margin', 'pay'], ['check', 'karsilastir'],
  ['valve', 'ventil'], ['temperature', 'sicaklik']];

// A text longer than this was not made by the page.
export const LONGEST = 2048;
// The note's longest length, in code points (what a reader counts as characters; an emoji is
// one, not the two UTF-16 units it takes).
export const NOTE_LONGEST = 120;

// `sizing` ({ texts: [capacity, height, storeys], item, note, options }) as
// application/x-www-form-urlencoded text, the keys in their fixed order.
export function encodeSizing({ texts, item, note, options = TANK_DEFAULTS }) {
  const form = new URLSearchParams();
  texts.forEach((text, i) => form.append(KEYS[i], text));
  form.append(KEYS[3], String(item));
  for (const [option, key] of OPTION_KEYS) {
    if (options[option] !== TANK_DEFAULTS[option]) {
      form.append(key, option === 'check' ? '1' : options[option]);
    }
  }
  if (note !== '') {
    form.append(NOTE, note);
  }
  return form.toString();
}

// One name or value of the form: '+' is a space, and a broken escape (a lone '%', or bytes
// that are not UTF-8) makes it undecodable, where URLSearchParams would quietly put U+FFFD.
const decodePart = (part) => decodeURIComponent(part.replaceAll('+', ' '));

// The pairs of the form, or null where one cannot be decoded or is not `name=value`.
function pairs(text) {
  const found = [];
  for (const piece of text.split('&')) {
    const equals = piece.indexOf('=');
    if (equals < 0) {
      return null;
    }
    try {
      found.push([decodePart(piece.slice(0, equals)), decodePart(piece.slice(equals + 1))]);
    } catch {
      return null;
    }
  }
  return found;
}

// The item as the page writes it: decimal digits with no sign, space or leading zero (so that
// one sizing has one text), below `itemCount`; -1, "no item", where `noItem` allows it.
function decodeItem(text, itemCount, noItem) {
  if (noItem && text === '-1') {
    return -1;
  }
  if (!/^(0|[1-9][0-9]*)$/.test(text)) {
    return null;
  }
  const item = Number(text);
  return item < itemCount ? item : null;
}

const isNote = (note) => note !== '' && !/[\r\n]/.test(note) && [...note].length <= NOTE_LONGEST;

// The sizing that `text` (encodeSizing's, without the '#') holds, or null where the page did
// not make it: empty or over `longest`, a key unknown, missing or repeated, an item beyond
// `itemCount`, a note empty, too long or of two lines, the check other than "1", a broken
// escape. The three inputs and the options are kept whatever they hold (markup and control
// characters too): the calculation judges them. With any option there, `options` holds them
// all, an option not there being its default; with none, there is no `options` (the defaults).
export function decodeSizing(text, { itemCount, longest = LONGEST, noItem = false }) {
  if (typeof text !== 'string' || text === '' || text.length > longest) {
    return null;
  }
  const found = pairs(text);
  if (found === null) {
    return null;
  }
  const values = new Map(found);
  const hasNote = values.has(NOTE);
  const optionCount = OPTION_KEYS.filter(([, key]) => values.has(key)).length;
  if (values.size !== found.length ||
    values.size !== KEYS.length + (hasNote ? 1 : 0) + optionCount ||
    !KEYS.every((key) => values.has(key))) {
    return null;
  }
  const item = decodeItem(values.get(KEYS[3]), itemCount, noItem);
  const note = hasNote ? values.get(NOTE) : '';
  if (item === null || (hasNote && !isNote(note)) ||
    (values.has('karsilastir') && values.get('karsilastir') !== '1')) {
    return null;
  }
  const sizing = { texts: KEYS.slice(0, 3).map((key) => values.get(key)), item, note };
  if (optionCount > 0) {
    sizing.options = Object.fromEntries(OPTION_KEYS.map(([option, key]) => [option,
      option === 'check' ? values.has(key) : values.get(key) ?? TANK_DEFAULTS[option]]));
  }
  return sizing;
}

// The address carries the inputs of the result shown with the options of its tank (so that a
// reload, a tab the phone discarded or a shared link shows it again), and none after
// "Temizle". Once the module is there, an address carrying a sizing, where `read`, fills the
// fields as pasted text and shows its result; a failure's message waits for the user's
// "Hesapla".
export function followAddress(state, { read }) {
  state.subscribe((changed) => {
    if (changed.has('result') || changed.has('tank')) {
      const { result, tank } = state;
      if (result !== null || location.hash) {
        history.replaceState(history.state, '', result === null
          ? location.pathname + location.search
          : `#${encodeSizing(tank?.sizing ?? result.sizing)}`);
      }
    }
    const { calculator } = state.module;
    if (changed.has('module') && calculator !== null && read) {
      const shared = decodeSizing(location.hash.slice(1), { itemCount: state.items.length });
      if (shared !== null) {
        state.restored({ ...shared,
          texts: shared.texts.map((text) => calculator.singleLineText(text, text.length).text) });
        state.calculate({ keep: false, quiet: true });
      }
    }
  });
}
