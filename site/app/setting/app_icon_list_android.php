<apps>
  <!-- Addresses are whole ones: these suit a copy of this folder served on port 8000. -->
  <header_rotation_time>120</header_rotation_time>
  <icon_image_url>http://localhost:8000/icons/</icon_image_url>
  <icon_list image="mirabont.png">http://localhost:8000/privacypolicy_en.html</icon_list>
</apps>
