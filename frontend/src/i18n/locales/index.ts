// Every language at once, for checks over the language data; the application loads them one by one (loaders.ts).
import { de } from "./de";
import { en } from "./en";
import { es } from "./es";
import { fr } from "./fr";
import { it } from "./it";
import { ja } from "./ja";
import { ko } from "./ko";
import { pl } from "./pl";
import { pt } from "./pt";
import { ru } from "./ru";
import { th } from "./th";
import { tr } from "./tr";
import { zh } from "./zh";
import type { LocaleData } from "../types";

export const LOCALES: Record<string, LocaleData> = { en, fr, de, es, it, ja, ko, pl, pt, ru, th, tr, zh };
