// A fixed "today" for the dispute analyses and dates counted from it.

export const NOW = new Date(2025, 5, 15, 14, 7); // 15/06/2025 14:07 local

/** Local date `days` days from NOW as "AAAA-MM-JJ" (negative for the past). */
export function isoFromNow(days) {
  const d = new Date(NOW.getFullYear(), NOW.getMonth(), NOW.getDate() + days);
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}`;
}
