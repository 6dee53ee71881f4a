import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "ベータ",
    app_subtitle: "Slay the Spire 2 分析ツール",
    expand: "サイドバーを展開",
    collapse: "サイドバーを折りたたむ",
    new: "新着",
    more: "その他",
    syncing: "同期中 {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "ポータブル",
    nav_history: "履歴",
    nav_my_statistics: "マイ統計",
    nav_global_statistics: "全体統計",
    nav_account: "アカウント",
    nav_settings: "設定",
    nav_achievements: "実績",
  },
  tray: {
    close_title: "Zorvを閉じますか？",
    minimize: "トレイに最小化",
    quit: "終了",
    remember: "選択を記憶する",
    minimize_to_taskbar: "最小化",
  },
  toast: {
    new_run_detected: "新しいランを検出しました！",
  },
  error_boundary: {
    title: "問題が発生しました",
    description: "予期しないエラーが発生しました。問題の診断に役立てるため、再起動する前に下のボタンからログをエクスポートしてください。",
    export_logs: "ログをエクスポート",
    restart: "再起動",
  },
  settings: {
    export_logs_success: "ログをエクスポートしました",
    export_logs_error: "ログのエクスポートに失敗しました",
    export_logs_empty: "エクスポートするログがありません",
  },
  stats_page: {
    tab_run: "ラン",
    tab_cards: "カード",
    tab_relics: "レリックとポーション",
    tab_ancients: "エンシェント",
  },
  loader: {
    initializing: "初期化中...",
    error_title: "初期化エラー",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "アタック",
    skill: "スキル",
    power: "パワー",
    status: "ステータス",
    curse: "呪い",
    quest: "クエスト",
    unknown: "不明",
  },
} satisfies SameKeys<EnglishGame>;

export const ja = { base, extra, achievements: {}, errors: {}, game };
