// Every text of the page in one place. `desktop` holds the windows' own
// texts, word for word as the desktop edition shows them (a test holds each
// against the windows' sources); `page` holds what only the web edition says.
// A translation is another object of the same shape.
export const desktop = {
  intro: {
    text: "    这是一个火花隙特斯拉线圈的小型设计程序，可以精准的根据预想模型自动完成谐振计算并把各项参数显示在第四窗口。第四窗口中，L1、C1为次级TOP等效电容及线圈电感；L2、C2为初级谐振线圈及电容，以及电容组合方式参考。",
    tester: "测试：各位高压爱好者",
    author: "作者：线圈向导开发组",
    forum: "https://highvoltageforum.net/",
  },
  form1: {
    title: "第一步，次级计算",
    diameter: "(D)次级直径(cm)",
    turns: "绕的匝数（没数就填下边）",
    height: "(H)绕的高度(cm)",
    wireFrame: "什么规格的漆包线？",
    wireDiameter: "漆包线外径",
    calculate: "点我出结果",
    inductance: "估计电感量(uH)",
    next: "确认无误，点此进入下一步",
    open: "打开设计…",
    byline: "coilwizard：火花隙特斯拉线圈设计向导，献给每一位高压爱好者",
  },
  form2: {
    title: "第二部，顶端计算",
    heading: "计算顶端电容",
    shapeFrame: "顶端形状",
    sphere: "金属球体",
    area: "直接输入表面积",
    sphereDiameter: "直径",
    surfaceArea: "表面积",
    calculate: "计算",
    result: "计算结果(pf):",
    next: "下一步",
    back: "返回",
  },
  form3: {
    title: "第三部，选择功率及各项参数",
    supplyVoltage: "电源电压",
    supplyCurrent: "电源电流",
    capacitorRating: "电容耐压",
    capacitorCapacitance: "电容容量",
    confirm: "确定",
    next: "下一步",
    reset: "重设",
    kindsFrame: "选择你所使用的电容类型",
  },
  form6: {
    title: "该特斯拉线圈各项参数",
    units: "单位pf、uH",
    note: "你需要一个电感量如L2所示的初级蚊香形状的线圈，点击下一步显初级线圈尺寸及设计。（如果设计的特斯拉线圈过于非主流，下一步有可能会出错，这一问题目前正在调试。）",
    countsNote: "注：电容数量为只取整数。",
    series: "电容串联数量",
    parallel: "电容并联数量",
    next: "下一步，显示初级蚊香圈尺寸及设计图纸",
    restart: "参数不满意，回第一步重新设定",
    analysis: "设计分析",
  },
  form4: {
    title: "此页面显示最终设计图纸",
    analysis: "设计分析",
    save: "保存设计…",
  },
  analysis: {
    title: "设计分析",
    construction: "实际结构（用于场模型计算谐振、抽头和耦合，随设计保存）",
    topLoad: "实际装上的顶端电极：",
    topLoads: ["第二步的金属球", "环形（给出外径和管径）", "没有顶端（裸次级）"],
    sphereHint: "留空则用第二步算出的球",
    stepSphere: "第二步的球",
    primaryHeightHint: "次级下端以下为负数；蚊香的内径与次级一样宽，不能高过次级下端",
    conductorHint: "按图纸蚊香的节距（线径 + 匝间距）绕，不能比节距粗；常用 6 到 10 mm 的铜管",
    primaryInPlace: "图纸上的初级装在原位",
    close: "关闭",
    running: "运行方式（用于计算电源、火花隙、电流和一次放电，随设计保存）",
    runningBox: "分析线圈运行时的情况",
    transformer: "变压器：",
    gap: "火花隙：",
    measuredHint: "装顶端前用信号源测得的次级谐振频率；没有测量时留空",
    windingHint: "变压器输出绕组的电阻，用万用表量两个高压端子之间；不知道时留空（按无损耗计算）",
    spacingHint: "静态火花隙每个串联间隙的间距；旋转火花隙为电极对齐时两侧每个间隙的间距",
    place: "接地环与房间（可不填，随设计保存）",
    none: "没有",
  },
  problems: {
    calculate: "无法计算",
    open: "无法打开设计",
    openFile: "无法打开设计文件“%1”：%2",
    tooLarge: "无法打开设计文件“%1”：文件有 %2 字节，太大了，不是设计文件。",
  },
};

export const page = {
  lang: "zh-CN",
  appName: "特斯拉线圈设计向导",
  heading: "coilwizard 特斯拉线圈设计向导",
  loading: "正在载入计算程序…",
  loadFailed: "计算程序无法载入：%1。请刷新页面再试。",
  start: "开始设计",
  // The start button's caption while the calculating program still loads:
  // the button works only once it has.
  startLoading: "%1（正在载入…）",
  ok: "确定",
  print: "打印图纸…",
  printHint: "打印时请选择实际大小（100%），不要选“适合页面”；打印后用尺子量一下模板上的黑条，正好 100 mm 模板才准。",
  saveHint: "设计文件保存到浏览器的下载文件夹。",
  dropHint: "也可以把设计文件（*.coil.json）拖到这个页面上打开。",
  offline: "这个页面装好后不需要网络：可以添加到主屏幕或安装为应用。",
  analysing: "正在计算…",
  tapForWhole: "点按尺寸可看完整的数值",
  candidates: "各匝数的匝间距",
  message: "结束语",
  designName: "特斯拉线圈设计",
  closeValue: "关闭",
  // Under the third step's instruction where the capacitor kinds cannot
  // stand to its right (a narrow screen) and stand below it instead.
  kindsBelow: "（电容类型在下方）",
};

// "%1" and "%2" of a text replaced by the values given, as Qt's arg() does.
export function fill(text, ...values) {
  return text.replace(/%(\d)/g, (whole, n) => (values[n - 1] !== undefined ? String(values[n - 1]) : whole));
}
