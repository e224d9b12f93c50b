// A sizing as one text, as the address's fragment, the reload after an update and the history
// keep it: kapasite=100&yukseklik=3&kat=5&radyator=1&not=B+Blok. Pure but for the address
// it keeps (followAddress), so node runs it too.

// The keys, in the order they are written; `not` only when there is a note.
const KEYS = ['kapasite', 'yukseklik', 'kat', 'radyator'];
const NOTE = 'not';

// A text longer than this was not made by the page.
export const LONGEST = 2048;
// The note's longest length, in code points (what a reader counts as characters; an emoji is
// one, not the two UTF-16 units it takes).
export const NOTE_LONGEST = 120;

// `sizing` ({ texts: [capacity, height, storeys], item, note }) as
// application/x-www-form-urlencoded text, the keys in their fixed order.
export function encodeSizing({ texts, item, note }) {
  const form = new URLSearchParams();
  texts.forEach((text, i) => form.append(KEYS[i], text));
  form.append(KEYS[3], String(item));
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
// `itemCount`, a note empty, too long or of two lines, a broken escape. The three inputs are
// kept whatever they hold (markup and control characters too): the calculation judges them.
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
  if (values.size !== found.length || values.size !== KEYS.length + (hasNote ? 1 : 0) ||
    !KEYS.every((key) => values.has(key))) {
    return null;
  }
  const item = decodeItem(values.get(KEYS[3]), itemCount, noItem);
  const note = hasNote ? values.get(NOTE) : '';
  if (item === null || (hasNote && !isNote(note))) {
    return null;
  }
  return { texts: KEYS.slice(0, 3).map((key) => values.get(key)), item, note };
}

// The address carries the inputs of the result shown (so that a reload, a tab the phone
// discarded or a shared link shows it again), and none after "Temizle". Once the module is
// there, an address carrying a sizing, where `read`, fills the fields as pasted text and shows
// its result; a failure's message waits for the user's "Hesapla".
export function followAddress(state, { read }) {
  state.subscribe((changed) => {
    if (changed.has('result')) {
      const { result } = state;
      if (result !== null || location.hash) {
        history.replaceState(history.state, '', result === null
          ? location.pathname + location.search : `#${encodeSizing(result.sizing)}`);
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
