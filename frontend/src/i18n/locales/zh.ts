import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "测试版",
    app_subtitle: "杀戮尖塔 2 数据分析",
    expand: "展开侧边栏",
    collapse: "收起侧边栏",
    new: "新",
    more: "更多",
    syncing: "正在同步 {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "便携版",
    nav_history: "历史记录",
    nav_my_statistics: "我的统计",
    nav_global_statistics: "全球统计",
    nav_account: "账户",
    nav_settings: "设置",
    nav_achievements: "成就",
  },
  tray: {
    close_title: "关闭 Zorv？",
    minimize: "最小化到托盘",
    quit: "退出",
    remember: "记住我的选择",
    minimize_to_taskbar: "最小化",
  },
  toast: {
    new_run_detected: "检测到新的对局！",
  },
  error_boundary: {
    title: "出现了一些问题",
    description: "发生了意外错误。重启前请先导出下方的日志，以便诊断问题。",
    export_logs: "导出日志",
    restart: "重新启动",
  },
  settings: {
    export_logs_success: "日志导出成功",
    export_logs_error: "日志导出失败",
    export_logs_empty: "没有可导出的日志",
  },
  stats_page: {
    tab_run: "对局",
    tab_cards: "卡牌",
    tab_relics: "遗物与药水",
    tab_ancients: "先古之民",
  },
  loader: {
    initializing: "正在初始化...",
    error_title: "初始化错误",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "攻击",
    skill: "技能",
    power: "能力",
    status: "状态",
    curse: "诅咒",
    quest: "任务",
    unknown: "未知",
  },
} satisfies SameKeys<EnglishGame>;

export const zh = { base, extra, achievements: {}, errors: {}, game };
