<!doctype html>
<!-- The header strip: 720 wide, and 210 or 84 high. The game takes it only under this title. -->
<html>
<head>
<meta charset="utf-8">
<title>Mirabont - Quarven</title>
<style>
  html { background: #24382f }
  body { margin: 0; padding: 46px 40px 0; color: #e9dcc0 }
  img { float: left; width: 112px; height: 112px; margin-right: 28px }
  h1 { margin: 0; color: #f3d488; font: normal 58px "EB Garamond 12" }
  a { color: #e9dcc0 }
  @media (max-height: 100px) {
    body { padding-top: 12px }
    img { width: 60px; height: 60px }
    h1 { float: left; margin-right: 28px; font-size: 46px }
    div { padding-top: 12px }
  }
</style>
</head>
<body>
<img src="../../icons/mirabont.png" alt="">
<h1>Mirabont</h1>
<div><a href="../../privacypolicy_en.html">Privacy</a> ・ <a href="../../privacypolicy_jp.html">プライバシー</a></div>
</body>
</html>
