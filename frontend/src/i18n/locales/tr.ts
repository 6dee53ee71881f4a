import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "beta",
    app_subtitle: "Slay the Spire 2 Analizleri",
    expand: "Kenar çubuğunu genişlet",
    collapse: "Kenar çubuğunu daralt",
    new: "Yeni",
    more: "Daha fazla",
    syncing: "Eşitleniyor {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "Taşınabilir",
    nav_history: "Geçmiş",
    nav_my_statistics: "İstatistiklerim",
    nav_global_statistics: "Genel İstatistikler",
    nav_account: "Hesap",
    nav_settings: "Ayarlar",
    nav_achievements: "Başarımlar",
  },
  tray: {
    close_title: "Zorv kapatılsın mı?",
    minimize: "Sistem tepsisine küçült",
    quit: "Çık",
    remember: "Seçimimi hatırla",
    minimize_to_taskbar: "Küçült",
  },
  toast: {
    new_run_detected: "Yeni bir oyun algılandı!",
  },
  error_boundary: {
    title: "Bir şeyler ters gitti",
    description: "Beklenmeyen bir hata oluştu. Sorunun teşhisine yardımcı olmak için yeniden başlatmadan önce aşağıdan günlükleri dışa aktarın.",
    export_logs: "Günlükleri dışa aktar",
    restart: "Yeniden başlat",
  },
  settings: {
    export_logs_success: "Günlükler başarıyla dışa aktarıldı",
    export_logs_error: "Günlükler dışa aktarılamadı",
    export_logs_empty: "Dışa aktarılacak günlük yok",
  },
  stats_page: {
    tab_run: "Oyun",
    tab_cards: "Kartlar",
    tab_relics: "Kalıntılar ve İksirler",
    tab_ancients: "Kadimler",
  },
  loader: {
    initializing: "Başlatılıyor...",
    error_title: "Başlatma Hatası",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "Saldırı",
    skill: "Yetenek",
    power: "Güç",
    status: "Durum",
    curse: "Lanet",
    quest: "Görev",
    unknown: "Bilinmiyor",
  },
} satisfies SameKeys<EnglishGame>;

export const tr = { base, extra, achievements: {}, errors: {}, game };
