export interface RegexJob {
  id: number;
  text: string;
  pattern: string;
  flags: string | undefined;
  occurrence: number;
}

export interface RegexAnswer {
  id: number;
  value: string;
}

export function reduceFlags(flags: string | undefined): string;
export function regexValue(text: string, pattern: string, flags: string | undefined, occurrence: number): string;
export function answerRegexJob(job: RegexJob): RegexAnswer;
