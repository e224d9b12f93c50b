// What the page's modules share for making elements and writing dates and files. Nothing here
// runs at import, so node loads the pure modules that use it.

// A new element with the given properties (its text as `textContent`).
export const element = (name, properties = {}) =>
  Object.assign(document.createElement(name), properties);

const twoDigits = (n) => String(n).padStart(2, '0');
// The device's local time as dd.MM.yyyy HH:mm, which a Turkish spreadsheet reads as a date.
export const localTime = (at) => {
  const date = new Date(at);
  return `${twoDigits(date.getDate())}.${twoDigits(date.getMonth() + 1)}.` +
    `${date.getFullYear()} ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
};

// A browser's first date format loads its locale's calendar data, which takes tens of
// milliseconds: the format is made when first needed, after a result is on the screen.
let dateFormat = null;
// A date in words, as a printed sheet gives it: "5 Ocak 2026 09:00".
export const formatDate = (at) => {
  dateFormat ??= new Intl.DateTimeFormat('tr-TR', { dateStyle: 'long', timeStyle: 'short' });
  return dateFormat.format(new Date(at));
};

// `text` downloaded as the file `name` of the type `type`.
export function download(name, text, type) {
  const link = element('a', { href: URL.createObjectURL(new Blob([text], { type })),
    download: name });
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}
