// An amount written out in words the Indian way: "Rupees Forty Two Thousand Five Hundred Only".
const ONES = [
  "",
  "One",
  "Two",
  "Three",
  "Four",
  "Five",
  "Six",
  "Seven",
  "Eight",
  "Nine",
  "Ten",
  "Eleven",
  "Twelve",
  "Thirteen",
  "Fourteen",
  "Fifteen",
  "Sixteen",
  "Seventeen",
  "Eighteen",
  "Nineteen",
];
const TENS = ["", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"];

function belowHundred(n: number): string {
  return n < 20 ? ONES[n]! : `${TENS[Math.floor(n / 10)]}${n % 10 ? ` ${ONES[n % 10]}` : ""}`;
}

function belowThousand(n: number): string {
  const hundreds = Math.floor(n / 100);
  const rest = n % 100;
  return [hundreds ? `${ONES[hundreds]} Hundred` : "", rest ? belowHundred(rest) : ""].filter(Boolean).join(" ");
}

export function inWords(value: number): string {
  let n = Math.floor(value);
  const paise = Math.round((value - n) * 100);
  const parts: string[] = [];
  for (const [size, name] of [
    [10_000_000, "Crore"],
    [100_000, "Lakh"],
    [1000, "Thousand"],
  ] as const) {
    const count = Math.floor(n / size);
    if (count) parts.push(`${belowThousand(count)} ${name}`);
    n %= size;
  }
  if (n) parts.push(belowThousand(n));
  const rupees = parts.join(" ") || "Zero";
  return `Rupees ${rupees}${paise ? ` and ${belowHundred(paise)} Paise` : ""} Only`;
}
